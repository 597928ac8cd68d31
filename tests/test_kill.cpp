// Killing the program (SIGKILL) at moments spread over a run, many times: every file it
// leaves must be the whole file a finished run makes, or the file that was there before.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "test_support.h"

extern char** environ;

using namespace orvane_test;

namespace {

using Clock = std::chrono::steady_clock;
using Files = std::map<std::string, std::string>; // name -> content

std::string Source(const std::string& path) { return std::string(ORVANE_SOURCE_DIR) + "/" + path; }

/// Starts orvane with args, its output thrown away; the process id, or -1.
pid_t Start(const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(ORVANE_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, ORVANE_CLI, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// Exit status of pid once it ends (-1 when killed).
int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Files Read_Folder(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void Empty_Folder(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

struct KillCase {
    const char* name;
    std::vector<std::string> args; ///< "@" stands for the output folder
    Files before;                  ///< files the folder holds when a run starts
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> In_Folder(const std::vector<std::string>& args, const fs::path& folder)
{
    std::vector<std::string> out;
    for (const std::string& a : args) out.push_back(a[0] == '@' ? (folder / a.substr(1)).string() : a);
    return out;
}

class KillTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillTest, EveryFileLeftIsTheOldOneOrTheWholeNewOne)
{
    const KillCase& c = GetParam();
    TempDir dir;
    const auto args = In_Folder(c.args, dir.path());
    auto put_before = [&] {
        Empty_Folder(dir.path());
        for (const auto& [name, content] : c.before) Write_File(dir / name, content);
    };
    put_before();
    const auto start = Clock::now();
    ASSERT_EQ(Wait(Start(args)), 0);
    const double whole_run = std::chrono::duration<double>(Clock::now() - start).count();
    const Files finished = Read_Folder(dir.path());

    constexpr int kKills = 16;
    unsigned seed = 2024;
    for (int k = 0; k < kKills; ++k) {
        put_before();
        // Moments spread over the whole run, each moved a little at random.
        seed = seed * 1103515245u + 12345u;
        const double jitter = static_cast<double>((seed >> 16) % 1000) / 1000.0;
        const double at = whole_run * (k + jitter) / kKills;
        const pid_t pid = Start(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        kill(pid, SIGKILL);
        Wait(pid);
        // The helpers die with the program; give the system a moment to reap them.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const auto& [name, content] : Read_Folder(dir.path())) {
            const bool old_one = c.before.count(name) && c.before.at(name) == content;
            const bool new_one = finished.count(name) && finished.at(name) == content;
            EXPECT_TRUE(old_one || new_one) << c.name << ": killed after " << at << " s, '" << name << "' is "
                                            << content.size() << " bytes, neither the old file nor the new one";
        }
    }
}

std::string Old_Picture()
{
    return Read_File(Source("data/circle.png"));
}

const KillCase kKill_Cases[] = {
    {"large_png", {"image", Source("data/models/cow.obj"), "--size", "2048x1536", "-o", "@big.png"},
     {{"big.png", Old_Picture()}}},
    {"large_traced_eps", {"image", Source("data/models/cow.obj"), "--size", "2048x1536", "-o", "@big.eps"},
     {{"big.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EOF\n"}}},
    {"video_recording",
     {"video", Source("data/animations/cactus.ov"), "--size", "320x240", "--frames", "0:5", "-o", "@f.eps", "--movie",
      "@m.gif", "--score", "--json", "@report.json"},
     {{"f_002.eps", "an older frame"}, {"m.gif", "an older movie"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, KillTest, ::testing::ValuesIn(kKill_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
