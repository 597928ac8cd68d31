#pragma once
// What the fuzz targets share: a private folder for the files an input becomes, since the
// readers under test take file names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace orvane_fuzz {

/// A folder of this process's own, made on first use.
inline const std::string& Scratch_Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/orvane_fuzz_XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

/// Writes the input to Scratch_Folder()/input<type> and returns that path.
inline std::string Input_File(const uint8_t* data, size_t size, const std::string& type)
{
    const std::string path = Scratch_Folder() + "/input" + type;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

} // namespace orvane_fuzz
