#include "output/KxRunProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OrvaneImage {

namespace {

bool Is_Executable_File(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Empty entries of $PATH (the current folder) are skipped: a helper is never
// picked up from wherever the user happens to be.
std::string Find_In_Path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && Is_Executable_File(folder + "/" + name)) return folder + "/" + name;
    return "";
}

// The child, between vfork and exec: only async-signal-safe calls, and no return (it
// runs on the parent's memory until exec). When it cannot start the program it sends
// errno through the pipe and exits 127.
// The child dies with the program: a killed run leaves no tracer or encoder writing on.
[[noreturn]] void Start_Child(char* const argv[], const char* folder, int input_fd, int report_fd, pid_t parent)
{
    const bool orphaned = prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent;
    if (!orphaned && (input_fd < 0 || dup2(input_fd, 0) == 0) && chdir(folder) == 0) execv(argv[0], argv);
    const int err = errno;
    ssize_t ignored = write(report_fd, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

// The errno the child sent before exiting, or 0 when the program started
// (the pipe closed on exec without a word).
int Start_Error(int report_fd)
{
    int err = 0;
    ssize_t n;
    while ((n = read(report_fd, &err, sizeof err)) < 0 && errno == EINTR) {}
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// Waits for the child, through interruptions; false with error when it cannot.
bool Wait_For(pid_t pid, int& status, const std::string& role, std::string& error)
{
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = "cannot wait for " + role + ": " + std::strerror(errno);
            return false;
        }
    return true;
}

bool Exit_Ok(int status, const std::string& role, std::string& error)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFSIGNALED(status))
        error = role + " killed by signal " + std::to_string(WTERMSIG(status));
    else
        error = role + " failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return false;
}

// Starts argv[0] in folder with input_fd (when not -1) as its standard input; the
// child's pid, or -1 with error (the child, if any, already reaped).
pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder, int input_fd, const std::string& role,
            std::string& error)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = "cannot run " + role + ": " + std::strerror(errno);
        return -1;
    }
    const pid_t parent = getpid();
    // vfork: a fork would copy the page tables of this large process for every helper
    // started (a traced frame of a video starts one), and its pages would be copied again
    // on the next write to each of them.
    const pid_t pid = vfork();
    if (pid == 0) Start_Child(args.data(), folder.c_str(), input_fd, report[1], parent);
    int start_err = pid < 0 ? errno : 0;
    close(report[1]);
    if (pid > 0) start_err = Start_Error(report[0]);
    close(report[0]);
    if (start_err == 0) return pid;
    int status = 0;
    if (pid > 0) Wait_For(pid, status, role, error);
    error = "cannot run " + role + " '" + argv[0] + "' in '" + folder + "': " + std::strerror(start_err);
    return -1;
}

} // namespace

std::string Find_Helper(const std::string& app_path, const std::string& name)
{
    const std::string bundled = app_path + "/utils/" + name;
    return Is_Executable_File(bundled) ? bundled : Find_In_Path(name);
}

bool Run_Program(const std::vector<std::string>& argv, const std::string& folder, const std::string& role, std::string& error)
{
    const pid_t pid = Spawn(argv, folder, -1, role, error);
    int status = 0;
    return pid > 0 && Wait_For(pid, status, role, error) && Exit_Ok(status, role, error);
}

KxCFedProgram::~KxCFedProgram()
{
    std::string ignored;
    if (m_Pid > 0) Finish(ignored);
}

bool KxCFedProgram::Start(const std::vector<std::string>& argv, const std::string& folder, const std::string& role,
                          std::string& error)
{
    m_Role = role;
    // A socket rather than a pipe: writing to it after the program is gone fails with
    // EPIPE instead of raising SIGPIPE, which would end this process.
    int ends[2];
    if (m_Pid > 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = "cannot run " + role + ": " + (m_Pid > 0 ? "already started" : std::strerror(errno));
        return false;
    }
    m_Pid = Spawn(argv, folder, ends[1], role, error);
    close(ends[1]);
    if (m_Pid > 0) m_Input = ends[0];
    else close(ends[0]);
    return m_Pid > 0;
}

bool KxCFedProgram::Feed(const unsigned char* data, std::size_t size, std::string& error)
{
    std::size_t done = 0;
    while (m_Input >= 0 && done < size) {
        const ssize_t n = send(m_Input, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string reason = std::strerror(errno);
            if (Finish(error)) error = m_Role + " stopped reading its input: " + reason;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (m_Input < 0) error = m_Role + " is not running";
    return m_Input >= 0;
}

bool KxCFedProgram::Finish(std::string& error)
{
    if (m_Input >= 0) close(m_Input);
    m_Input = -1;
    if (m_Pid <= 0) {
        error = m_Role + " is not running";
        return false;
    }
    int status = 0;
    const bool waited = Wait_For(m_Pid, status, m_Role, error);
    m_Pid = -1;
    return waited && Exit_Ok(status, m_Role, error);
}

} // namespace OrvaneImage
