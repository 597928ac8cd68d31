#pragma once
// What Assimp makes of a model file, as the mesh layer takes it: one model of
// welded points and triangles, the up axis the file declares, its clips and,
// when asked, one clip's keyframes. Made in the child process that runs Assimp
// (KxAssimpReader), and sent to the program as bytes.
#include <string>
#include <vector>

#include <OpenMesh/Core/Geometry/VectorT.hh>

#include "mesh/KxCFileAnimation.h"
#include "util/KxUpAxis.h"

namespace KxMesh {

/// A model file flattened: every mesh instance placed by its node transforms, vertices at the
/// same place in every keyframe (or at rest) welded into one point.
struct KxCScene {
    std::vector<OpenMesh::Vec3f> Points;
    std::vector<int> Triangles; ///< three points each
    KxUtils::KxEnumUpAxis Up = KxUtils::KxEnumUpAxis::File; ///< File: the file declares none
    std::vector<KxCClip> Clips;
    int Chosen = -1;                                 ///< the clip evaluated, or -1
    std::vector<std::vector<OpenMesh::Vec3f>> Poses; ///< its keyframes, a position per point
};

/// What a read of a file with Assimp is asked.
struct KxCSceneRequest {
    KxCClipRequest Clip;
    bool Up_Given = false; ///< the user names the up axis: a file's own turn (Collada's) is not applied
};

/// Reads file with Assimp in this process: true with scene, false with why ("the model
/// reader refuses it: ...", "holds no triangle", "no clip 'x' (it has walk, run)").
bool Read_Scene(const std::string& file, const KxCSceneRequest& request, KxCScene& scene, std::string& why);

/// The bytes scene travels in.
std::string Encode_Scene(const KxCScene& scene);
/// The scene bytes hold; false when they are not a whole scene of valid indices.
bool Decode_Scene(const std::string& bytes, KxCScene& scene);

} // namespace KxMesh
