// One --set PATH=VALUE assignment against every parameter and property set.
#include <cstdint>
#include <string>

#include "KxCParamSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxCli::KxCParamSets sets;
    OrvaneImage::KxCPropTree tree = sets.Tree();
    KxCli::Apply_Assignment(tree, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
