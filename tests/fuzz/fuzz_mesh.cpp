// A model file of one type (ORVANE_FUZZ_TYPE) through the reader: parsing, the library's
// importer and the checks that refuse a broken file.
#include <cstdint>

#include "fuzz_support.h"
#include "mesh/KxCIOManager.h"
#include "mesh/KxCMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxMesh::KxCMesh mesh;
    KxMesh::KxCIOOption option;
    KxMesh::KxCIOManager::InstancePtr()->Read_Mesh(&mesh, orvane_fuzz::Input_File(data, size, ORVANE_FUZZ_TYPE), option);
    return 0;
}
