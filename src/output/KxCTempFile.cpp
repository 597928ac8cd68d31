#include "output/KxCTempFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvaneImage {

namespace {

// Keeps a long target name within the folder's name limit once the mark, the
// host, the process and the suffix are added.
constexpr std::size_t Max_Stem = 64;
// What tells this program's hidden temporary names from any other file.
const std::string Mark = "~orvane.";

mode_t New_File_Mode()
{
    // The process mask can only be read by setting it.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

/// This host's name as it stands in temporary names: letters, digits and '-' only, so that a
/// folder shared between machines never has one machine remove another's files.
const std::string& Host_Tag()
{
    static const std::string tag = [] {
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::string("host");
        std::string t;
        for (const char* c = name; *c != '\0' && t.size() < 32; ++c)
            t += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
        return t;
    }();
    return tag;
}

std::string Folder_Of(const std::string& target)
{
    const std::filesystem::path t(target);
    return t.has_parent_path() ? t.parent_path().string() : ".";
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

bool Process_Gone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

/// True when name is one of this program's hidden temporary names; host and pid then
/// receive the host tag and the process that made it.
bool Parse_Temporary_Name(const std::string& name, std::string& host, long& pid)
{
    const std::size_t mark = name.rfind(Mark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos) return false;
    const std::size_t host_start = mark + Mark.size();
    const std::size_t host_end = name.find('.', host_start);
    if (host_end == std::string::npos || host_end == host_start) return false;
    const std::size_t pid_end = name.find('.', host_end + 1);
    if (pid_end == std::string::npos || pid_end == host_end + 1 || pid_end + 1 == name.size()) return false;
    const std::string digits = name.substr(host_end + 1, pid_end - host_end - 1);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    host = name.substr(host_start, host_end - host_start);
    pid = std::stol(digits);
    return pid > 0;
}

} // namespace

std::string Temporary_Name(const std::string& target, long pid, const std::string& unique)
{
    return "." + std::filesystem::path(target).filename().string().substr(0, Max_Stem) + Mark + Host_Tag() + "." +
           std::to_string(pid) + "." + unique;
}

void Sweep_Stale_Temporaries(const std::string& folder)
{
    static std::mutex lock;
    static std::set<std::string> swept;
    std::error_code ec;
    const std::string key = std::filesystem::weakly_canonical(folder, ec).string();
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!swept.insert(ec ? folder : key).second) return;
    }
    // Best effort: a folder that cannot be listed is written into all the same.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string host;
        long pid = 0;
        const std::string name = it->path().filename().string();
        if (!Parse_Temporary_Name(name, host, pid) || host != Host_Tag() || pid == getpid()) continue;
        if (it->symlink_status(ec).type() == std::filesystem::file_type::regular && Process_Gone(pid))
            unlink(it->path().c_str());
    }
}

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
    m_Target = target;
    m_Folder = Folder_Of(target);
    Sweep_Stale_Temporaries(m_Folder);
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
    // A file system without unnamed files: a hidden named one, which a kill leaves behind
    // for the next write into the folder to remove.
    const std::string prefix = m_Folder + "/";
    std::string pattern = prefix + Temporary_Name(target, getpid(), "XXXXXX") + suffix;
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

std::string KxCTempFile::Name_Unnamed()
{
    static std::atomic<unsigned> counter{0};
    const std::string fd_path = "/proc/self/fd/" + std::to_string(m_Fd);
    // Where the target is not there yet, the file takes its name in one step.
    if (linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, m_Target.c_str(), AT_SYMLINK_FOLLOW) == 0) return "";
    if (errno != EEXIST) return std::strerror(errno);
    // A link cannot replace a file: a hidden name beside it, renamed over it at once, so that
    // only a kill between these two calls leaves the hidden copy (which the next sweep removes).
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string hidden = m_Folder + "/" + Temporary_Name(m_Target, getpid(), std::to_string(counter++));
        if (linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (rename(hidden.c_str(), m_Target.c_str()) == 0) return "";
            const std::string reason = std::strerror(errno);
            unlink(hidden.c_str());
            return reason;
        }
        if (errno != EEXIST) return std::strerror(errno);
    }
    return "no free temporary name";
}

bool KxCTempFile::Move_Over_Target(std::string& error)
{
    // What another program wrote through the name is on the disk before it gets the target's.
    std::string reason = fsync(m_Fd) == 0 ? "" : std::strerror(errno);
    if (reason.empty() && m_Path.empty()) reason = Name_Unnamed();
    else if (reason.empty() && rename(m_Path.c_str(), m_Target.c_str()) == 0) m_Path.clear();
    else if (reason.empty()) reason = std::strerror(errno);
    if (close(m_Fd) != 0 && reason.empty()) reason = std::strerror(errno);
    m_Fd = -1;
    if (!reason.empty()) {
        error = Failure(reason);
        return false;
    }
    return true;
}

} // namespace OrvaneImage
