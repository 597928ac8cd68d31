#pragma once
// A scene as Assimp gives it, posed: the triangles of every mesh placed by
// the transforms of the nodes on its way from the root, one model; with an
// animation, at a time: node tracks, skins and morph targets evaluated.
#include <cstddef>
#include <vector>

#include <assimp/anim.h>
#include <assimp/scene.h>

namespace KxMesh {

/// The vertices of every mesh instance with triangles (a mesh a node names, on the node's
/// way from the root), one after the other, and those triangles, in one order for every pose.
class KxCScenePose {
public:
    /// The mesh instances of scene, found from its root (a node met twice is taken once).
    explicit KxCScenePose(const aiScene& scene);

    /// Vertices of every instance.
    std::size_t Vertices() const { return m_Vertices; }
    /// The instances' triangles, three vertices each.
    const std::vector<int>& Triangles() const { return m_Triangles; }
    /// The vertices at ticks into animation; without one, at rest: nodes as stored, skins on
    /// their bones as stored, morph targets at the mesh's own weights. Resized to Vertices().
    void Pose(const aiAnimation* animation, double ticks, std::vector<aiVector3D>& vertices) const;

private:
    struct Instance {
        std::size_t Node;
        const aiMesh* Mesh;
    };
    void Collect(const aiNode* node, std::size_t parent, int depth);
    std::vector<aiMatrix4x4> Globals(const aiAnimation* animation, double ticks) const;
    std::vector<aiVector3D> Morphed(const Instance& instance, const aiAnimation* animation, double ticks) const;
    void Place(const Instance& instance, const std::vector<aiMatrix4x4>& globals, std::vector<aiVector3D>& points) const;

    const aiScene& m_Scene;
    std::vector<const aiNode*> m_Nodes; // parents before children
    std::vector<std::size_t> m_Parent;  // index into m_Nodes; the root's is its own
    std::vector<Instance> m_Instances;
    std::size_t m_Vertices = 0;
    std::vector<int> m_Triangles;
};

} // namespace KxMesh
