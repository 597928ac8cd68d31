#include "output/KxCTempFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvaneImage {

namespace {

// Keeps a long target name within the folder's name limit once the dot, the
// six unique letters and the suffix are added.
constexpr std::size_t Max_Stem = 64;

mode_t New_File_Mode()
{
    // The process mask can only be read by setting it.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

/// Writes every byte to fd and flushes it to the disk; "" or the system's reason.
std::string Write_And_Sync(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0 ? "" : std::strerror(errno);
}

/// Gives the unnamed file fd a unique hidden name beside target; "" or the reason.
std::string Link_Beside(int fd, const std::string& target, std::string& name)
{
    const std::filesystem::path t(target);
    const std::string folder = t.has_parent_path() ? t.parent_path().string() : ".";
    const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/." + t.filename().string().substr(0, Max_Stem) + "." + std::to_string(getpid()) + "." +
               std::to_string(attempt);
        if (linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return "";
        if (errno != EEXIST) return std::strerror(errno);
    }
    return "no free temporary name";
}

} // namespace

bool Write_Whole_File(const std::string& target, const std::vector<unsigned char>& bytes, std::string& error)
{
    KxCTempFile temp;
    return temp.Create(target, "", error) && temp.Write_All(bytes, error) && temp.Move_Over_Target(error);
}

KxCTempFile::~KxCTempFile()
{
    Close();
    if (!m_Path.empty()) unlink(m_Path.c_str());
}

std::string KxCTempFile::Failure(const std::string& reason) const
{
    return "cannot write '" + m_Target + "': " + reason;
}

bool KxCTempFile::Create(const std::string& target, const std::string& suffix, std::string& error)
{
    const std::filesystem::path t(target);
    m_Target = target;
    m_Folder = t.has_parent_path() ? t.parent_path().string() : ".";
    // An unnamed file is reached and named through /proc, which a bare container may lack.
    const bool unnamed = access("/proc/self/fd", X_OK) == 0;
    m_Fd = unnamed ? open(m_Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, New_File_Mode()) : -1;
    if (m_Fd >= 0) {
        // Other programs reach the unnamed file through this process's descriptor.
        m_Name = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(m_Fd);
        return true;
    }
    if (unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = Failure(std::strerror(errno));
        return false;
    }
    // A file system without unnamed files: a hidden named one, which a kill leaves behind.
    const std::string prefix = m_Folder + "/";
    std::string pattern = prefix + "." + t.filename().string().substr(0, Max_Stem) + ".XXXXXX" + suffix;
    m_Fd = mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (m_Fd < 0) {
        error = Failure(std::strerror(errno));
        return false;
    }
    m_Path = pattern;
    m_Name = pattern.substr(prefix.size());
    // mkstemp makes the file private; a result gets the mode any new file of the user gets.
    if (fchmod(m_Fd, New_File_Mode()) != 0) {
        error = Failure(std::strerror(errno));
        return false;
    }
    return true;
}

bool KxCTempFile::Write_All(const std::vector<unsigned char>& bytes, std::string& error)
{
    if (const std::string reason = Write_And_Sync(m_Fd, bytes); !reason.empty()) {
        error = Failure(reason);
        return false;
    }
    return true;
}

void KxCTempFile::Close()
{
    if (m_Fd < 0) return;
    close(m_Fd);
    m_Fd = -1;
}

bool KxCTempFile::Move_Over_Target(std::string& error)
{
    std::string reason;
    if (m_Path.empty()) {
        // What another program wrote through the name is on the disk once its name is.
        reason = fsync(m_Fd) == 0 ? Link_Beside(m_Fd, m_Target, m_Path) : std::strerror(errno);
        if (!reason.empty()) m_Path.clear();
    }
    if (close(m_Fd) != 0 && reason.empty()) reason = std::strerror(errno);
    m_Fd = -1;
    if (reason.empty() && rename(m_Path.c_str(), m_Target.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) {
        error = Failure(reason);
        return false;
    }
    m_Path.clear();
    return true;
}

} // namespace OrvaneImage
