#include "mesh/KxAssimpScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "mesh/KxScenePose.h"
#include "mesh/KxVertexFrames.h"
#include "util/KxLimits.h"

namespace KxMesh {

namespace {

using KxUtils::KxEnumUpAxis;
using KxCVertices = std::vector<aiVector3D>; // positions of a scene's vertices in one pose

// Polygons become triangles; points and lines go; the scene is checked before it is used
// (indices in range, bones on vertices that exist).
constexpr unsigned kSteps = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_ValidateDataStructure;

/// A file's scene, or frame of a vertex-animated one.
const aiScene* Import(Assimp::Importer& importer, const std::string& file, const KxCSceneRequest& request, int frame,
                      std::string& why)
{
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    // Some readers (MD5, SMD) would add a mesh drawing the skeleton.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, request.Up_Given);
    importer.SetPropertyInteger(AI_CONFIG_IMPORT_GLOBAL_KEYFRAME, frame);
    // An MD3 file is read alone, not as the head, upper or lower part of a player model.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_MD3_HANDLE_MULTIPART, false);
    const aiScene* scene = importer.ReadFile(file, kSteps);
    if (!scene) {
        // One line, as every refusal is.
        std::string error = importer.GetErrorString();
        std::replace_if(error.begin(), error.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        why = "the model reader refuses it: " + error;
        return nullptr;
    }
    if (!scene->mRootNode || KxCScenePose(*scene).Triangles().empty()) {
        why = "holds no triangle";
        return nullptr;
    }
    return scene;
}

/// The up axis an FBX file states in its global settings (Assimp turns Collada, 3DS and the
/// Quake formats to +Y itself; glTF is +Y by definition).
KxEnumUpAxis Declared_Up(const aiScene& scene)
{
    std::int32_t axis = -1, sign = 1;
    if (!scene.mMetaData || !scene.mMetaData->Get("UpAxis", axis)) return KxEnumUpAxis::File;
    scene.mMetaData->Get("UpAxisSign", sign);
    static const KxEnumUpAxis axes[3][2] = {{KxEnumUpAxis::Neg_X, KxEnumUpAxis::Pos_X},
                                             {KxEnumUpAxis::Neg_Y, KxEnumUpAxis::Pos_Y},
                                             {KxEnumUpAxis::Neg_Z, KxEnumUpAxis::Pos_Z}};
    return axis >= 0 && axis < 3 ? axes[axis][sign >= 0 ? 1 : 0] : KxEnumUpAxis::File;
}

double Ticks_Per_Second(const aiAnimation& animation)
{
    // Assimp's own default where a file gives none.
    return animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
}

/// The animations that move something, named.
std::vector<const aiAnimation*> Moving_Animations(const aiScene& scene)
{
    std::vector<const aiAnimation*> moving;
    for (unsigned i = 0; i < scene.mNumAnimations; ++i) {
        const aiAnimation* a = scene.mAnimations[i];
        if (a && a->mNumChannels + a->mNumMorphMeshChannels > 0) moving.push_back(a);
    }
    return moving;
}

KxCClip Clip_Of(const aiAnimation& animation, std::size_t index)
{
    const double seconds = animation.mDuration / Ticks_Per_Second(animation);
    const std::string name = animation.mName.C_Str();
    return {name.empty() ? "clip_" + std::to_string(index + 1) : name,
            std::isfinite(seconds) && seconds > 0 ? seconds : 0.0};
}

/// "walk, run" of the clips.
std::string Clip_Names(const std::vector<KxCClip>& clips)
{
    std::string names;
    for (const KxCClip& c : clips) names += (names.empty() ? "" : ", ") + c.Name;
    return names;
}

/// Orders vertices by their bits in every pose, so that equal ones come together (a NaN too).
struct KxCVertexOrder {
    const std::vector<KxCVertices>& Poses;

    static std::uint32_t Bits(float x)
    {
        if (x == 0.0f) x = 0.0f; // -0 welds with +0
        std::uint32_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const
    {
        for (const KxCVertices& pose : Poses)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t x = Bits(pose[a][k]), y = Bits(pose[b][k]);
                if (x != y) return x < y;
            }
        return false;
    }
};

/// The scene's points: the vertices the triangles use, one point for those at one place in
/// every pose (Assimp splits vertices at seams of normals and texture coordinates), numbered
/// in the order of their first vertex.
void Weld(const std::vector<KxCVertices>& poses, const std::vector<int>& triangles, bool keep_poses, KxCScene& scene)
{
    std::vector<char> used(poses.front().size(), 0);
    for (int v : triangles) used[static_cast<std::size_t>(v)] = 1;
    std::vector<std::uint32_t> order;
    for (std::uint32_t v = 0; v < used.size(); ++v)
        if (used[v]) order.push_back(v);
    const KxCVertexOrder less{poses};
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> first(used.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i + 1;
        while (j < order.size() && !less(order[i], order[j])) ++j;
        const auto group = order.begin() + static_cast<long>(i);
        const std::uint32_t lead = *std::min_element(group, order.begin() + static_cast<long>(j));
        for (std::size_t k = i; k < j; ++k) first[order[k]] = lead;
        i = j;
    }
    std::vector<int> point(used.size(), -1);
    std::vector<std::uint32_t> leads;
    for (std::uint32_t v = 0; v < used.size(); ++v)
        if (used[v] && first[v] == v) {
            point[v] = static_cast<int>(leads.size());
            leads.push_back(v);
        }
    scene.Triangles.clear();
    for (int v : triangles) scene.Triangles.push_back(point[first[static_cast<std::size_t>(v)]]);
    auto positions = [&leads](const KxCVertices& pose) {
        std::vector<OpenMesh::Vec3f> out;
        out.reserve(leads.size());
        for (std::uint32_t v : leads) out.emplace_back(pose[v].x, pose[v].y, pose[v].z);
        return out;
    };
    scene.Points = positions(poses.front());
    if (keep_poses)
        for (const KxCVertices& pose : poses) scene.Poses.push_back(positions(pose));
}

/// Reads files of a scene: the one read at first, and the frames of a vertex-animated one.
class KxCSceneReader {
public:
    KxCSceneReader(const std::string& file, const KxCSceneRequest& request) : m_File(file), m_Request(request) {}

    bool Read(KxCScene& scene, std::string& why);

private:
    bool Evaluate(KxCScene& scene, std::vector<KxCVertices>& poses, std::string& why);
    bool Frame(int index, KxCVertices& vertices, std::string& why);
    bool Set_Md3_Frame(aiScene& scene, int index) const;

    const std::string& m_File;
    const KxCSceneRequest& m_Request;
    Assimp::Importer m_Importer;
    const aiScene* mp_Scene = nullptr;
    std::vector<int> m_Triangles; // of the scene read at first
    std::vector<KxCFrameRun> m_Runs;
    std::vector<const aiAnimation*> m_Animations;
};

bool KxCSceneReader::Read(KxCScene& scene, std::string& why)
{
    mp_Scene = Import(m_Importer, m_File, m_Request, 0, why);
    if (!mp_Scene) return false;
    m_Triangles = KxCScenePose(*mp_Scene).Triangles();
    scene.Up = Declared_Up(*mp_Scene);
    m_Runs = Vertex_Frame_Runs(m_File);
    // One frame is a still model.
    if (m_Runs.size() == 1 && m_Runs.front().Count < 2) m_Runs.clear();
    for (const KxCFrameRun& run : m_Runs)
        scene.Clips.push_back({run.Name, (run.Count - 1) / kVertex_Frames_Per_Second});
    if (m_Runs.empty()) {
        m_Animations = Moving_Animations(*mp_Scene);
        for (std::size_t i = 0; i < m_Animations.size(); ++i) scene.Clips.push_back(Clip_Of(*m_Animations[i], i));
    }
    std::vector<KxCVertices> poses(1);
    if (!m_Request.Clip.Evaluate) KxCScenePose(*mp_Scene).Pose(nullptr, 0.0, poses.front());
    else if (!Evaluate(scene, poses, why)) return false;
    Weld(poses, m_Triangles, m_Request.Clip.Evaluate, scene);
    return true;
}

// The keyframes of the clip asked for, positions of the scene's vertices; scene.Chosen names it.
bool KxCSceneReader::Evaluate(KxCScene& scene, std::vector<KxCVertices>& poses, std::string& why)
{
    const std::string& wanted = m_Request.Clip.Clip;
    const auto clip = std::find_if(scene.Clips.begin(), scene.Clips.end(),
                                   [&wanted](const KxCClip& c) { return wanted.empty() || c.Name == wanted; });
    if (scene.Clips.empty()) {
        why = "holds no animation";
        return false;
    }
    if (clip == scene.Clips.end()) {
        why = "has no clip '" + wanted + "' (its clips: " + Clip_Names(scene.Clips) + ")";
        return false;
    }
    const double fps = m_Request.Clip.Fps;
    const long long keys = Clip_Keyframes(*clip, fps);
    const std::size_t c = static_cast<std::size_t>(clip - scene.Clips.begin());
    scene.Chosen = static_cast<int>(c);
    // As many keyframes of the scene's vertices as of the welded points, which are fewer, and
    // in floats, half a pose's bytes: within the limit here, within it as poses.
    if (const std::string problem =
            OrvaneImage::Animation_Size_Problem(keys, static_cast<long long>(KxCScenePose(*mp_Scene).Vertices()));
        !problem.empty()) {
        why = problem;
        return false;
    }
    poses.assign(static_cast<std::size_t>(keys), {});
    if (m_Runs.empty()) {
        const KxCScenePose pose(*mp_Scene);
        for (long long k = 0; k < keys; ++k)
            pose.Pose(m_Animations[c], k / fps * Ticks_Per_Second(*m_Animations[c]), poses[static_cast<std::size_t>(k)]);
        return true;
    }
    // A vertex-animated clip: each keyframe between two of its frames, read as Assimp reads one.
    const KxCFrameRun& run = m_Runs[c];
    std::vector<KxCVertices> frames(static_cast<std::size_t>(run.Count));
    for (long long k = 0; k < keys; ++k) {
        const double at = std::min(k / fps * kVertex_Frames_Per_Second, run.Count - 1.0);
        const int a = static_cast<int>(at), b = std::min(a + 1, run.Count - 1);
        for (int f : {a, b})
            if (frames[static_cast<std::size_t>(f)].empty() && !Frame(run.First + f, frames[static_cast<std::size_t>(f)], why))
                return false;
        const KxCVertices &pa = frames[static_cast<std::size_t>(a)], &pb = frames[static_cast<std::size_t>(b)];
        KxCVertices& out = poses[static_cast<std::size_t>(k)];
        const auto t = static_cast<ai_real>(at - a);
        out.resize(pa.size());
        for (std::size_t i = 0; i < pa.size(); ++i) out[i] = pa[i] + (pb[i] - pa[i]) * t;
    }
    return true;
}

bool KxCSceneReader::Frame(int index, KxCVertices& vertices, std::string& why)
{
    // Assimp reads the frame asked of an MD2 file, but of an MD3 file only the first: its
    // other frames go into the meshes Assimp made of the first.
    const bool md3 = Is_Md3_File(m_File);
    Assimp::Importer importer;
    if (!Import(importer, m_File, m_Request, md3 ? 0 : index, why)) return false;
    const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
    if (md3 && !Set_Md3_Frame(*scene, index)) {
        why = "its frame " + std::to_string(index) + " does not fit in it";
        return false;
    }
    const KxCScenePose pose(*scene);
    pose.Pose(nullptr, 0.0, vertices);
    if (pose.Triangles() == m_Triangles) return true;
    why = "its frames differ in their triangles";
    return false;
}

bool KxCSceneReader::Set_Md3_Frame(aiScene& scene, int index) const
{
    const auto surfaces = Md3_Frame_Corners(m_File, index);
    if (surfaces.size() != scene.mNumMeshes) return false;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        aiMesh& mesh = *scene.mMeshes[m];
        if (surfaces[m].size() != mesh.mNumVertices) return false;
        for (unsigned v = 0; v < mesh.mNumVertices; ++v)
            mesh.mVertices[v] = aiVector3D(surfaces[m][v][0], surfaces[m][v][1], surfaces[m][v][2]);
    }
    return true;
}

// --- Bytes -------------------------------------------------------------------------------

constexpr std::uint32_t kMagic = 0x4353564f; // "OVSC"

class KxCOut {
public:
    template <class T>
    void Put(const T& v)
    {
        m_Bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    template <class T>
    void Put_All(const std::vector<T>& v)
    {
        Put(static_cast<std::uint64_t>(v.size()));
        m_Bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    std::string m_Bytes;
};

class KxCIn {
public:
    explicit KxCIn(const std::string& bytes) : m_Bytes(bytes) {}
    template <class T>
    bool Get(T& v)
    {
        if (m_Bytes.size() - m_At < sizeof v) return false;
        std::memcpy(&v, m_Bytes.data() + m_At, sizeof v);
        m_At += sizeof v;
        return true;
    }
    template <class T>
    bool Get_All(std::vector<T>& v)
    {
        std::uint64_t n = 0;
        if (!Get(n) || n > (m_Bytes.size() - m_At) / sizeof(T)) return false;
        v.resize(n);
        std::memcpy(static_cast<void*>(v.data()), m_Bytes.data() + m_At, n * sizeof(T));
        m_At += n * sizeof(T);
        return true;
    }
    bool At_End() const { return m_At == m_Bytes.size(); }

private:
    const std::string& m_Bytes;
    std::size_t m_At = 0;
};

} // namespace

bool Read_Scene(const std::string& file, const KxCSceneRequest& request, KxCScene& scene, std::string& why)
{
    scene = KxCScene();
    return KxCSceneReader(file, request).Read(scene, why);
}

std::string Encode_Scene(const KxCScene& scene)
{
    KxCOut out;
    out.Put(kMagic);
    out.Put(static_cast<std::int32_t>(scene.Up));
    out.Put_All(scene.Points);
    out.Put_All(scene.Triangles);
    out.Put(static_cast<std::uint64_t>(scene.Clips.size()));
    for (const KxCClip& clip : scene.Clips) {
        out.Put_All(std::vector<char>(clip.Name.begin(), clip.Name.end()));
        out.Put(clip.Seconds);
    }
    out.Put(static_cast<std::int32_t>(scene.Chosen));
    out.Put(static_cast<std::uint64_t>(scene.Poses.size()));
    for (const auto& pose : scene.Poses) out.Put_All(pose);
    return out.m_Bytes;
}

bool Decode_Scene(const std::string& bytes, KxCScene& scene)
{
    scene = KxCScene();
    KxCIn in(bytes);
    std::uint32_t magic = 0;
    std::int32_t up = 0, chosen = -1;
    std::uint64_t clips = 0, poses = 0;
    if (!in.Get(magic) || magic != kMagic || !in.Get(up) || up < 0 || up > 6 || !in.Get_All(scene.Points) ||
        !in.Get_All(scene.Triangles) || !in.Get(clips) || clips > bytes.size())
        return false;
    scene.Up = static_cast<KxEnumUpAxis>(up);
    for (std::uint64_t i = 0; i < clips; ++i) {
        std::vector<char> name;
        KxCClip clip;
        if (!in.Get_All(name) || !in.Get(clip.Seconds)) return false;
        clip.Name.assign(name.begin(), name.end());
        scene.Clips.push_back(clip);
    }
    if (!in.Get(chosen) || chosen < -1 || chosen >= static_cast<std::int64_t>(clips) || !in.Get(poses) ||
        poses > bytes.size())
        return false;
    scene.Chosen = chosen;
    scene.Poses.resize(poses);
    for (auto& pose : scene.Poses)
        if (!in.Get_All(pose) || pose.size() != scene.Points.size()) return false;
    const auto points = static_cast<int>(scene.Points.size());
    return in.At_End() && scene.Triangles.size() % 3 == 0 &&
           std::all_of(scene.Triangles.begin(), scene.Triangles.end(), [points](int p) { return p >= 0 && p < points; });
}

} // namespace KxMesh
