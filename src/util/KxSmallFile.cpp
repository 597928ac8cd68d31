/*
 * Gives a user-readable reason a file cannot be read, or reads it whole within a size bound.
 * File_Problem opens the file only to learn its type, and Read_Small_File runs that check before
 * reading. The read asks for one byte more than the limit, so the caller gets either all the
 * content or a reason it can show.
 */
#include "util/KxSmallFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/KxLimits.h"

namespace OrvaneImage {

std::string File_Problem(const std::string& file)
{
    // O_NONBLOCK keeps open from waiting for a writer when file is a pipe; the descriptor is used
    // only for fstat.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        switch (errno) {
        case ENOENT: return "no such file";
        case EACCES: return "permission denied";
        case ELOOP: return "too many symbolic links";
        case EISDIR: return "is a folder";
        default: {
            std::string words = std::strerror(errno);
            // The system's words begin with a capital; lowering it matches the other reasons,
            // which are lower case.
            if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
            return words;
        }
        }
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    ::close(fd);
    // A file that opened but cannot be stated is reported in the same words Read_Small_File uses
    // for a failed read.
    if (!stated) return "cannot be read";
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is no regular file";
    return "";
}

KxCStatus Read_Small_File(const std::string& file, std::string& text)
{
    if (std::string problem = File_Problem(file); !problem.empty()) return KxCStatus::Input(problem);
    std::ifstream in(file, std::ios::binary);
    // One byte past the limit tells a file at the limit from a larger one.
    std::string content(kMax_Small_File_Bytes + 1, '\0');
    if (in) in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A read that stops at end of file sets failbit as well as eofbit, so only a failure without
    // end of file counts as a read error.
    if (!in && !in.eof()) return KxCStatus::Input("cannot be read");
    // gcount is the number of bytes really read, so content shrinks to the file's true length.
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMax_Small_File_Bytes)
        return KxCStatus::Input("is larger than " + std::to_string(kMax_Small_File_Bytes) + " bytes");
    text = std::move(content);
    return {};
}

} // namespace OrvaneImage
