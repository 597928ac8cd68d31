#pragma once
// Child processes timed from the benchmarks, and a scratch folder for what they write.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace orvane_bench {

namespace fs = std::filesystem;

inline double Ms_Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// The command-line program, built beside this one.
inline std::string Orvane_Program() { return (fs::read_symlink("/proc/self/exe").parent_path() / "orvane").string(); }

/// Wall-clock milliseconds of a child process with its output discarded; its exit status in status.
inline double Child_Ms(const std::vector<std::string>& argv, int& status)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    status = -1;
    if (posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ) == 0) waitpid(pid, &status, 0);
    const double ms = Ms_Since(t0);
    posix_spawn_file_actions_destroy(&quiet);
    return ms;
}

/// A fresh folder for the written pictures, removed with the object.
class KxCScratch {
public:
    KxCScratch()
    {
        std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
        m_Path = mkdtemp(pattern.data());
    }
    ~KxCScratch() { std::error_code ec; fs::remove_all(m_Path, ec); }
    std::string operator/(const std::string& name) const { return (m_Path / name).string(); }

private:
    fs::path m_Path;
};

} // namespace orvane_bench
