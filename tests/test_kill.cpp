// Killing the program (SIGKILL) many times during a run: at moments spread over the run, and
// at the system calls that give a finished file its name (entering and leaving every link and
// rename, found by tracing the run). Every file it leaves must be the whole file a finished
// run makes or the file that was there before; a hidden copy left between a link and the
// rename that follows it must be gone after the next write into the folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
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

std::vector<char*> Argv(const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(ORVANE_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

/// Starts orvane with args, its output thrown away; the process id, or -1.
pid_t Start(const std::vector<std::string>& args)
{
    auto argv = Argv(args);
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

/// The calls that give a written file its name.
const std::vector<long>& Naming_Calls()
{
    static const std::vector<long> calls = {
#ifdef SYS_link
        SYS_link,
#endif
#ifdef SYS_rename
        SYS_rename,
#endif
        SYS_linkat, SYS_renameat, SYS_renameat2};
    return calls;
}

/// A filter that makes a process stop for its tracer on entering a naming call and run every
/// other call untraced: stopping at every call of a GL program made a traced run slow.
std::vector<sock_filter> Naming_Call_Filter()
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long nr : Naming_Calls()) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return filter;
}

struct TracedRun {
    pid_t pid = -1;
    int moments = 0;     ///< entries into and exits from naming calls seen
    bool killed = false; ///< killed at the moment asked for
};

/// Runs orvane with args under the tracer, every thread of it, and kills it with SIGKILL
/// when it stops at moment kill_at (counting entries into and exits from the calls that name
/// files, from 0); kill_at -1 lets it finish. The leak check is off: it traces too.
TracedRun Run_Traced(const std::vector<std::string>& args, int kill_at)
{
    auto argv = Argv(args);
    std::vector<std::string> env_text{"ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env_text.push_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    std::vector<sock_filter> filter = Naming_Call_Filter();
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};

    TracedRun run;
    run.pid = fork();
    if (run.pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
            syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0)
            execve(ORVANE_CLI, argv.data(), env.data());
        _exit(127);
    }
    int status = 0;
    waitpid(run.pid, &status, 0);
    ptrace(PTRACE_SETOPTIONS, run.pid, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_TRACESECCOMP |
               PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, run.pid, nullptr, nullptr);
    for (;;) {
        const pid_t tid = waitpid(-1, &status, __WALL);
        if (tid < 0 && errno == EINTR) continue;
        if (tid < 0) break; // every thread has ended
        if (!WIFSTOPPED(status)) continue;
        const bool entry = status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8));
        const bool exit = WSTOPSIG(status) == (SIGTRAP | 0x80); // only after an entry: see below
        if ((entry || exit) && run.moments++ == kill_at) {
            kill(run.pid, SIGKILL);
            run.killed = true;
        }
        int signal = 0;
        if (!entry && !exit && status >> 16 == 0 && WSTOPSIG(status) != SIGSTOP)
            signal = WSTOPSIG(status); // a signal of the program's own, passed on
        // Resumed from an entry with PTRACE_SYSCALL, the thread stops again when it leaves the call.
        ptrace(entry ? PTRACE_SYSCALL : PTRACE_CONT, tid, nullptr, signal);
    }
    return run;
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

/// True when name is a hidden copy that process pid left beside a file it was naming.
bool Hidden_Copy_Of(const std::string& name, pid_t pid)
{
    return name[0] == '.' && name.find("~orvane.") != std::string::npos &&
           name.find("." + std::to_string(pid) + ".") != std::string::npos;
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

class KillFixture : public ::testing::TestWithParam<KillCase> {
protected:
    void SetUp() override
    {
        args = In_Folder(GetParam().args, dir.path());
        Put_Before();
        const auto start = Clock::now();
        ASSERT_EQ(Wait(Start(args)), 0);
        whole_run = std::chrono::duration<double>(Clock::now() - start).count();
        finished = Read_Folder(dir.path());
    }

    void Put_Before()
    {
        Empty_Folder(dir.path());
        for (const auto& [name, content] : GetParam().before) Write_File(dir / name, content);
    }

    /// Checks what the killed run pid left; a hidden copy of a new file it was naming must go
    /// with the next write into the folder.
    void Check_Left(pid_t pid, const std::string& when)
    {
        const KillCase& c = GetParam();
        bool hidden_copies = false;
        for (const auto& [name, content] : Read_Folder(dir.path())) {
            const bool old_one = c.before.count(name) && c.before.at(name) == content;
            const bool new_one = finished.count(name) && finished.at(name) == content;
            bool copy_of_new = false;
            for (const auto& [_, whole] : finished) copy_of_new = copy_of_new || whole == content;
            const bool hidden_copy = Hidden_Copy_Of(name, pid) && copy_of_new;
            hidden_copies = hidden_copies || hidden_copy;
            EXPECT_TRUE(old_one || new_one || hidden_copy)
                << c.name << ": killed " << when << ", '" << name << "' is " << content.size()
                << " bytes, neither the old file nor the new one";
        }
        if (!hidden_copies) return;
        ASSERT_EQ(Wait(Start({"image", Source("data/models/cow.obj"), "--size", "64x48", "-o",
                              (dir / "next.png").string()})),
                  0);
        for (const auto& [name, content] : Read_Folder(dir.path()))
            EXPECT_FALSE(Hidden_Copy_Of(name, pid)) << c.name << ": killed " << when << ", '" << name
                                                    << "' is still there after the next write into the folder";
    }

    TempDir dir;
    std::vector<std::string> args;
    double whole_run = 0;
    Files finished;
};

using KillTest = KillFixture;
using KillNamingTest = KillFixture;

TEST_P(KillTest, EveryFileLeftIsTheOldOneOrTheWholeNewOne)
{
    constexpr int kKills = 16;
    unsigned seed = 2024;
    for (int k = 0; k < kKills; ++k) {
        Put_Before();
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
        Check_Left(pid, "after " + std::to_string(at) + " s");
    }
}

TEST_P(KillNamingTest, EveryFileLeftIsTheOldOneOrTheWholeNewOneAtEveryLinkAndRename)
{
    Put_Before();
    const TracedRun whole = Run_Traced(args, -1);
    ASSERT_EQ(Read_Folder(dir.path()), finished) << "a traced run writes what a run does";
    ASSERT_GE(whole.moments, 2) << "no file was named";
    for (int moment = 0; moment < whole.moments; ++moment) {
        Put_Before();
        const TracedRun run = Run_Traced(args, moment);
        ASSERT_TRUE(run.killed) << "the run made fewer naming calls than the first one";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Check_Left(run.pid, "at naming call moment " + std::to_string(moment) + " of " +
                                std::to_string(whole.moments));
    }
}

std::string Old_Picture() { return Read_File(Source("data/circle.png")); }
std::string Old_Eps() { return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EOF\n"; }

// Large files, so that moments spread over a run fall while one is being written.
const KillCase kSpread_Cases[] = {
    {"large_png", {"image", Source("data/models/cow.obj"), "--size", "2048x1536", "-o", "@big.png"},
     {{"big.png", Old_Picture()}}},
    {"large_traced_eps", {"image", Source("data/models/cow.obj"), "--size", "2048x1536", "-o", "@big.eps"},
     {{"big.eps", Old_Eps()}}},
    {"video_recording",
     {"video", Source("data/animations/cactus.ov"), "--size", "320x240", "--frames", "0:5", "-o", "@f.eps", "--movie",
      "@m.gif", "--score", "--json", "@report.json"},
     {{"f_002.eps", "an older frame"}, {"m.gif", "an older movie"}}},
};

// Every way a file is named: over an old one or as a new one, written by the program itself
// or by the tracer and the encoder it runs. The size of a file does not matter here.
const KillCase kNaming_Cases[] = {
    {"png_over_old", {"image", Source("data/models/cow.obj"), "--size", "320x240", "-o", "@big.png"},
     {{"big.png", Old_Picture()}}},
    {"new_png", {"image", Source("data/models/cow.obj"), "--size", "320x240", "-o", "@new.png"}, {}},
    {"traced_eps_over_old", {"image", Source("data/models/cow.obj"), "--size", "320x240", "-o", "@big.eps"},
     {{"big.eps", Old_Eps()}}},
    {"video_recording",
     {"video", Source("data/animations/cactus.ov"), "--size", "160x120", "--frames", "0:1", "-o", "@f.eps", "--movie",
      "@m.gif", "--score", "--json", "@report.json"},
     {{"f_001.eps", "an older frame"}, {"m.gif", "an older movie"}}},
};

INSTANTIATE_TEST_SUITE_P(Spread, KillTest, ::testing::ValuesIn(kSpread_Cases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Naming, KillNamingTest, ::testing::ValuesIn(kNaming_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
