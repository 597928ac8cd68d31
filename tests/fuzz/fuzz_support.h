#pragma once
// What the fuzz targets share: a private folder for the files an input becomes, since the
// readers under test take file names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane_fuzz {

/// A folder of this process's own, made on first use in memory (/dev/shm) when there is one,
/// so that a busy disk never makes an input look slow, and removed when the process ends.
inline const std::string& Scratch_Folder()
{
    struct Folder {
        std::string path;
        Folder()
        {
            std::string name = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/orvane_fuzz_XXXXXX"
                                                                           : "/tmp/orvane_fuzz_XXXXXX";
            const char* made = mkdtemp(name.data());
            path = made ? made : "/tmp";
        }
        ~Folder()
        {
            std::error_code ignored;
            if (path != "/tmp") std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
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
