#pragma once
// Model files of the types the own readers do not cover (glTF, FBX, Collada,
// 3DS, X, MD2, MD3, MD5, SMD, LWO and every other one Assimp reads), read by
// Assimp in a child process: the library has crashed and hung on malformed
// files, and must not take the program down with it.
#include <string>
#include <vector>

#include "mesh/KxAssimpScene.h"
#include "mesh/KxMeshReaders.h"

namespace KxMesh {

/// The extensions Assimp reads (a compound one like ".mesh.xml" by its last part), lower case
/// with their dot, sorted.
const std::vector<std::string>& Assimp_Extensions();

/// True when extension (".glb", ".FBX": any case) is among Assimp_Extensions.
bool Assimp_Reads(const std::string& extension);

/// Sets the seconds a read may take, beyond two a MiB of file, before its child is stopped and
/// the file refused (60). Assimp loops for ever on some malformed files; the fuzz targets lower
/// it so that such a file ends within their own time limit.
void Set_Assimp_Time_Base(double seconds);

/// Reads file with Assimp in a child process into scene. Unopened when Assimp refuses the file
/// or finds no triangle in it, and when the clip asked for is not there; Bad_Face when the
/// reader breaks down on it or runs out of time (Set_Assimp_Time_Base). why says which.
KxEnumMeshRead Read_Assimp_File(const std::string& file, const KxCSceneRequest& request, KxCScene& scene,
                                std::string& why);

} // namespace KxMesh
