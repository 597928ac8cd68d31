#include "KxCWorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace KxCli {

namespace {

/// Writes all of text; false when the other end is gone.
bool Write_All(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Reads from fd into buffer until it holds a line, which it hands out without its end;
/// false at the end of the input.
bool Read_Line(int fd, std::string& buffer, std::string& line)
{
    for (;;) {
        if (const auto end = buffer.find('\n'); end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

/// The worker's side: jobs in, answers out, until the pool closes its end.
[[noreturn]] void Serve(int fd, const KxCWorkerPool::Work& work)
{
    std::string buffer, line;
    while (Read_Line(fd, buffer, line)) {
        const int job = std::atoi(line.c_str());
        if (!Write_All(fd, work(job) + "\n")) break;
    }
    ::close(fd);
    // Neither this process's static objects nor its copy of the parent's output buffers are
    // the worker's to finish.
    ::_exit(0);
}

/// One worker as the pool sees it.
struct KxCWorker {
    pid_t Pid = -1;
    int Fd = -1;
    int Job = -1; ///< the job it is doing, -1 when idle
    bool Done = false; ///< told there is nothing more
    std::string Buffer;
};

/// Forks a worker; false when the system refuses.
bool Start(KxCWorker& worker, const KxCWorkerPool::Work& work, std::vector<KxCWorker>& others)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // A worker ends with the batch, whatever ends it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        ::close(fds[0]);
        for (const KxCWorker& other : others)
            if (other.Fd >= 0) ::close(other.Fd);
        Serve(fds[1], work);
    }
    ::close(fds[1]);
    worker = KxCWorker();
    worker.Pid = pid;
    worker.Fd = fds[0];
    return true;
}

/// Why a worker ended: "killed by signal 9", "exit status 1".
std::string Ending(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return "it cannot be waited for";
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

void Finish(KxCWorker& worker)
{
    if (worker.Fd >= 0) ::close(worker.Fd);
    worker.Fd = -1;
    if (worker.Pid > 0) Ending(worker.Pid);
    worker.Pid = -1;
}

} // namespace

bool KxCWorkerPool::Run(const Pick& pick, const Answer& answer, const Lost& lost, std::string& why)
{
    // A worker gone while a job is written to it is a lost job, not the end of the batch.
    ::signal(SIGPIPE, SIG_IGN);
    std::vector<KxCWorker> workers(static_cast<std::size_t>(std::max(1, m_Workers)));
    for (KxCWorker& w : workers)
        if (!Start(w, m_Work, workers)) {
            why = std::string("cannot start a worker process: ") + std::strerror(errno);
            for (KxCWorker& started : workers) Finish(started);
            return false;
        }
    for (;;) {
        for (std::size_t i = 0; i < workers.size(); ++i) {
            KxCWorker& w = workers[i];
            if (w.Done || w.Job >= 0) continue;
            const int job = pick(static_cast<int>(i));
            if (job < 0) {
                w.Done = true;
                Finish(w);
                continue;
            }
            w.Job = job;
            if (!Write_All(w.Fd, std::to_string(job) + "\n")) {
                // Read below as the end of the worker.
                ::shutdown(w.Fd, SHUT_RD);
            }
        }
        std::vector<pollfd> busy;
        std::vector<std::size_t> index;
        for (std::size_t i = 0; i < workers.size(); ++i)
            if (workers[i].Job >= 0) {
                busy.push_back({workers[i].Fd, POLLIN, 0});
                index.push_back(i);
            }
        if (busy.empty()) return true;
        if (::poll(busy.data(), busy.size(), -1) < 0 && errno != EINTR) {
            why = std::string("cannot wait for the workers: ") + std::strerror(errno);
            for (KxCWorker& w : workers) Finish(w);
            return false;
        }
        for (std::size_t k = 0; k < busy.size(); ++k) {
            if (busy[k].revents == 0) continue;
            KxCWorker& w = workers[index[k]];
            std::string line;
            if (Read_Line(w.Fd, w.Buffer, line)) {
                const int job = w.Job;
                w.Job = -1;
                answer(job, line);
                continue;
            }
            const int job = w.Job;
            ::close(w.Fd);
            w.Fd = -1;
            const std::string ended = Ending(w.Pid);
            w.Pid = -1;
            lost(job, "its worker process ended (" + ended + ")");
            if (!Start(w, m_Work, workers)) w.Done = true;
        }
    }
}

} // namespace KxCli
