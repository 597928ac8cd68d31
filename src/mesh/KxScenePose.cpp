/*
 * Builds one posed vertex list for every mesh a scene's nodes name, so that a single triangle list
 * stays valid for any pose. The constructor walks the node tree once and records nodes parents
 * first, each with its parent's index. It also gives each usable mesh instance one shared vertex
 * numbering. Pose then calls Globals to turn the node tracks at a time into global matrices,
 * Morphed to blend each instance's morph targets, and Place to move the result by its node or its
 * bones. It appends instances in collection order. The scene is held by reference and must outlive
 * the object.
 */
#include "mesh/KxScenePose.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace KxMesh {

namespace {

// Deeper node graphs are no model's (and a malformed file's cycle must end).
constexpr int kMax_Depth = 1024;

/// The two keys around ticks and how far between them ticks lies: keys before the first
/// and after the last hold the first and the last.
template <class Key>
double Between(const Key* keys, unsigned count, double ticks, unsigned& a, unsigned& b)
{
    // upper_bound finds the first key later than ticks. For key times 0, 10, 20: ticks 15 gives
    // a=1, b=2, f=0.5; ticks 10 gives a=1, b=2, f=0; ticks -5 gives a=b=0; ticks 25 gives a=b=2.
    // Callers pass count > 0, since keys[b] is read.
    const Key* after = std::upper_bound(keys, keys + count, ticks, [](double t, const Key& k) { return t < k.mTime; });
    b = static_cast<unsigned>(std::min<std::ptrdiff_t>(after - keys, count - 1));
    a = after == keys ? 0 : static_cast<unsigned>(after - keys - 1);
    const double span = keys[b].mTime - keys[a].mTime;
    // Equal key times, or a NaN span, give 0, so the earlier key's value is used rather than a
    // division by zero.
    return a == b || !(span > 0) ? 0.0 : (ticks - keys[a].mTime) / span;
}

aiVector3D Track(const aiVectorKey* keys, unsigned count, double ticks, const aiVector3D& rest)
{
    // A channel without keys for this part keeps the node's stored part.
    if (count == 0) return rest;
    unsigned a = 0, b = 0;
    const auto f = static_cast<ai_real>(Between(keys, count, ticks, a, b));
    return keys[a].mValue + (keys[b].mValue - keys[a].mValue) * f;
}

aiQuaternion Track(const aiQuatKey* keys, unsigned count, double ticks, const aiQuaternion& rest)
{
    if (count == 0) return rest;
    unsigned a = 0, b = 0;
    const auto f = static_cast<ai_real>(Between(keys, count, ticks, a, b));
    aiQuaternion q;
    aiQuaternion::Interpolate(q, keys[a].mValue, keys[b].mValue, f);
    // The result is normalized so the matrix built from it is a pure rotation.
    return q.Normalize();
}

/// A node's transform: its track's keys where it has them, its stored parts where not.
aiMatrix4x4 Local(const aiNode& node, const aiNodeAnim* track, double ticks)
{
    if (!track) return node.mTransformation;
    aiVector3D scaling, position;
    aiQuaternion rotation;
    // The stored matrix is split into parts so a track that keys only some of scaling, rotation
    // and position keeps the stored values for the rest.
    node.mTransformation.Decompose(scaling, rotation, position);
    return aiMatrix4x4(Track(track->mScalingKeys, track->mNumScalingKeys, ticks, scaling),
                       Track(track->mRotationKeys, track->mNumRotationKeys, ticks, rotation),
                       Track(track->mPositionKeys, track->mNumPositionKeys, ticks, position));
}

/// The weight of each morph target of mesh: the keys of the node's morph track at ticks, or
/// the mesh's own.
std::vector<float> Morph_Weights(const aiMesh& mesh, const aiMeshMorphAnim* track, double ticks)
{
    // Without a morph track, the mesh's own per-target weights are the pose.
    std::vector<float> weights(mesh.mNumAnimMeshes, 0.0f);
    for (unsigned k = 0; k < mesh.mNumAnimMeshes; ++k) weights[k] = mesh.mAnimMeshes[k]->mWeight;
    if (!track || track->mNumKeys == 0) return weights;
    unsigned a = 0, b = 0;
    const double f = Between(track->mKeys, track->mNumKeys, ticks, a, b);
    // With a track, a target that neither surrounding key names gets weight zero, not the mesh's
    // weight.
    std::fill(weights.begin(), weights.end(), 0.0f);
    // Key a counts 1-f and key b counts f. If key a gives target 2 weight 1.0 and key b gives it
    // 0.4 at f=0.25, the result is 0.75·1 + 0.25·0.4 = 0.85. Target indices out of range are
    // ignored.
    for (const auto& [key, share] : {std::pair{&track->mKeys[a], 1 - f}, std::pair{&track->mKeys[b], f}})
        for (unsigned i = 0; i < key->mNumValuesAndWeights; ++i)
            if (key->mValues[i] < mesh.mNumAnimMeshes)
                weights[key->mValues[i]] += static_cast<float>(share * key->mWeights[i]);
    return weights;
}

} // namespace

KxCScenePose::KxCScenePose(const aiScene& scene) : m_Scene(scene)
{
    // A scene without a root yields no instances, so Pose returns an empty list.
    if (scene.mRootNode) Collect(scene.mRootNode, 0, 0);
}

void KxCScenePose::Collect(const aiNode* node, std::size_t parent, int depth)
{
    // The depth cap and the search of nodes already taken end cycles and keep shared nodes single.
    // The search makes collection quadratic in the node count.
    if (!node || depth > kMax_Depth || std::find(m_Nodes.begin(), m_Nodes.end(), node) != m_Nodes.end()) return;
    const std::size_t index = m_Nodes.size();
    m_Nodes.push_back(node);
    // Only the root has depth 0, and it is marked as its own parent, which Globals reads as having
    // none.
    m_Parent.push_back(depth == 0 ? index : parent);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        const aiMesh* mesh = node->mMeshes[i] < m_Scene.mNumMeshes ? m_Scene.mMeshes[node->mMeshes[i]] : nullptr;
        if (!mesh) continue;
        const std::size_t before = m_Triangles.size();
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Only three-corner faces whose corners are in range are kept, so points, lines and
            // polygons are dropped.
            if (face.mNumIndices != 3 || std::any_of(face.mIndices, face.mIndices + 3,
                                                     [mesh](unsigned v) { return v >= mesh->mNumVertices; }))
                continue;
            // Corners are offset by the vertices collected so far. If the first mesh has 100
            // vertices, the second mesh's corner 5 becomes 105.
            for (unsigned k = 0; k < 3; ++k) m_Triangles.push_back(static_cast<int>(m_Vertices + face.mIndices[k]));
        }
        // A mesh with no usable triangle adds neither an instance nor vertices. Every vertex of a
        // kept mesh is counted, even ones no triangle uses.
        if (m_Triangles.size() == before) continue;
        m_Instances.push_back({index, mesh});
        m_Vertices += mesh->mNumVertices;
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i) Collect(node->mChildren[i], index, depth + 1);
}

std::vector<aiMatrix4x4> KxCScenePose::Globals(const aiAnimation* animation, double ticks) const
{
    // When channels share a node name, emplace keeps the first.
    std::unordered_map<std::string, const aiNodeAnim*> tracks;
    for (unsigned c = 0; animation && c < animation->mNumChannels; ++c)
        if (const aiNodeAnim* track = animation->mChannels[c]) tracks.emplace(track->mNodeName.C_Str(), track);
    std::vector<aiMatrix4x4> globals(m_Nodes.size());
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        const auto track = tracks.find(m_Nodes[i]->mName.C_Str());
        const aiMatrix4x4 local = Local(*m_Nodes[i], track == tracks.end() ? nullptr : track->second, ticks);
        // Parents come before children in m_Nodes, so globals[m_Parent[i]] is already final here.
        globals[i] = m_Parent[i] == i ? local : globals[m_Parent[i]] * local;
    }
    return globals;
}

std::vector<aiVector3D> KxCScenePose::Morphed(const Instance& instance, const aiAnimation* animation, double ticks) const
{
    const aiMesh& mesh = *instance.Mesh;
    std::vector<aiVector3D> points(mesh.mVertices, mesh.mVertices + mesh.mNumVertices);
    if (mesh.mNumAnimMeshes == 0) return points;
    const aiMeshMorphAnim* track = nullptr;
    // If several morph channels name this node, the last one wins.
    for (unsigned c = 0; animation && c < animation->mNumMorphMeshChannels; ++c)
        if (animation->mMorphMeshChannels[c] && animation->mMorphMeshChannels[c]->mName == m_Nodes[instance.Node]->mName)
            track = animation->mMorphMeshChannels[c];
    const std::vector<float> weights = Morph_Weights(mesh, track, ticks);
    // Targets hold whole positions: each adds its weight of its offset from the base.
    for (unsigned k = 0; k < mesh.mNumAnimMeshes; ++k) {
        const aiAnimMesh* target = mesh.mAnimMeshes[k];
        if (weights[k] == 0.0f || !target->mVertices || target->mNumVertices != mesh.mNumVertices) continue;
        // A base vertex at (0,0,0) with a target at (2,0,0) and weight 0.5 moves to (1,0,0).
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) points[v] += (target->mVertices[v] - mesh.mVertices[v]) * weights[k];
    }
    return points;
}

void KxCScenePose::Place(const Instance& instance, const std::vector<aiMatrix4x4>& globals,
                         std::vector<aiVector3D>& points) const
{
    const aiMesh& mesh = *instance.Mesh;
    if (mesh.mNumBones == 0) {
        // An unskinned mesh moves rigidly with its node's global transform.
        for (aiVector3D& p : points) p = globals[instance.Node] * p;
        return;
    }
    // A skin: each vertex by its bones' transforms from the mesh's bind pose, weighted; one
    // on no bone by its node.
    std::vector<aiVector3D> sum(points.size(), aiVector3D(0, 0, 0));
    std::vector<ai_real> weight(points.size(), 0);
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone* bone = mesh.mBones[b];
        // Bones are matched to the first node of the same name, and a bone with no matching node
        // is ignored.
        const auto node = std::find_if(m_Nodes.begin(), m_Nodes.end(),
                                       [bone](const aiNode* n) { return n->mName == bone->mName; });
        if (node == m_Nodes.end()) continue;
        // The offset matrix takes a point from mesh space into the bone's space at bind time, and
        // the bone node's global matrix places it in the pose.
        const aiMatrix4x4 m = globals[static_cast<std::size_t>(node - m_Nodes.begin())] * bone->mOffsetMatrix;
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& vw = bone->mWeights[w];
            // Weights for vertex ids out of range, and weights that are not positive, are skipped.
            if (vw.mVertexId >= points.size() || !(vw.mWeight > 0)) continue;
            sum[vw.mVertexId] += (m * points[vw.mVertexId]) * vw.mWeight;
            weight[vw.mVertexId] += vw.mWeight;
        }
    }
    for (std::size_t v = 0; v < points.size(); ++v)
        points[v] = weight[v] > 0 ? sum[v] / weight[v] : globals[instance.Node] * points[v];
}

void KxCScenePose::Pose(const aiAnimation* animation, double ticks, std::vector<aiVector3D>& vertices) const
{
    vertices.clear();
    vertices.reserve(m_Vertices);
    // The global matrices are computed once per call and shared by every instance.
    const std::vector<aiMatrix4x4> globals = Globals(animation, ticks);
    for (const Instance& instance : m_Instances) {
        std::vector<aiVector3D> points = Morphed(instance, animation, ticks);
        Place(instance, globals, points);
        vertices.insert(vertices.end(), points.begin(), points.end());
    }
}

} // namespace KxMesh
