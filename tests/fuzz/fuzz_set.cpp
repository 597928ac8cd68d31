// One --set PATH=VALUE assignment against every parameter and property set, through the
// library's check of a picture's options (the command line's path for --set).
#include <cstdint>
#include <string>

#include "orvane/orvane.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvane::Options options;
    options.settings = {std::string(reinterpret_cast<const char*>(data), size)};
    (void)orvane::check(options);
    return 0;
}
