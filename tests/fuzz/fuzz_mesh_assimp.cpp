// A model file of a type Assimp reads, through the reader that runs Assimp in a child
// process: the first byte picks the type (its low four bits) and whether a clip is
// evaluated (bit 4), the rest is the file. Whatever Assimp does with it, the program must
// end with a mesh or a reason, and read the child's answer safely.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "mesh/KxAssimpReader.h"
#include "mesh/KxCIOManager.h"
#include "mesh/KxCMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kTypes[] = {".gltf", ".glb", ".fbx", ".dae", ".3ds", ".x",   ".md2", ".md3",
                                         ".md5mesh", ".smd", ".lwo", ".ase", ".ms3d", ".b3d", ".ac", ".blend"};
    if (size == 0) return 0;
    // A file Assimp loops on is stopped well within the fuzzer's one second an input.
    static const bool quick = (KxMesh::Set_Assimp_Time_Base(0.5), true);
    (void)quick;
    KxMesh::KxCMesh mesh;
    KxMesh::KxCIOOption option;
    KxMesh::KxCClipRequest clip;
    clip.Evaluate = (data[0] & 0x10) != 0;
    clip.Fps = 4;
    option.set_Clip_Request(clip);
    const std::string file = orvane_fuzz::Input_File(data + 1, size - 1, kTypes[data[0] & 0x0f]);
    KxMesh::KxCIOManager::InstancePtr()->Read_Mesh(&mesh, file, option);
    return 0;
}
