/*
 * Run_In_Child forks. The child runs work and writes the result as a decimal length line followed
 * by the bytes. The parent reads the pipe under a deadline and a byte cap, kills the child on any
 * outcome other than Done, and reaps it. A Done result stands only if the child exited with code 0
 * and Unframe finds exactly as many bytes as the length line declared. On every other outcome out
 * is left empty.
 */
#include "mesh/KxChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KxMesh {

namespace {

/// Writes all of bytes to fd; false when the reader went away.
bool Write_All(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write can be partial or cut short by a signal, so the loop continues from the point
        // the last write reached.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0, or any error other than EINTR, gives up.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void Child(const std::function<std::string()>& work, int fd)
{
    // Resets the fatal signals to their default action, so a crash ends the child by that signal.
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // A length first: a child that dies halfway leaves a short message.
    std::string message;
    try {
        message = work();
    } catch (...) {
        // An exception ends the child with code 2, which the parent reports as Died.
        _exit(2);
    }
    const std::string length = std::to_string(message.size()) + "\n";
    // _exit leaves out the atexit handlers and static destructors of the forked copy. The code is
    // 0 only when both writes went through whole.
    _exit(Write_All(fd, length) && Write_All(fd, message) ? 0 : 3);
}

/// Reads fd to its end into out within the deadline and max_bytes.
KxEnumChild Collect(int fd, std::chrono::steady_clock::time_point deadline, std::size_t max_bytes, std::string& out)
{
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return KxEnumChild::Timed_Out;
        pollfd p{fd, POLLIN, 0};
        // Waits at most one second at a time, and never longer than the time left, so the deadline
        // is checked again regularly.
        const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) return KxEnumChild::Died;
        if (ready <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means end of file: the child's write end is closed, most likely because it
        // exited.
        if (n <= 0) return KxEnumChild::Done;
        // Checked before appending, so out never grows beyond max_bytes.
        if (out.size() + static_cast<std::size_t>(n) > max_bytes) return KxEnumChild::Too_Much;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

/// The message after its length line, when it arrived whole.
bool Unframe(std::string& out)
{
    const auto end = out.find('\n');
    // The length line holds 1 to 20 digits. For example, "5\nhello" has end 1 and length 5, and 7
    // - 1 - 1 = 5, so it passes and out becomes "hello".
    if (end == std::string::npos || end == 0 || end > 20) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (out[i] < '0' || out[i] > '9') return false;
        length = length * 10 + static_cast<std::size_t>(out[i] - '0');
    }
    if (out.size() - end - 1 != length) return false;
    out.erase(0, end + 1);
    return true;
}

} // namespace

KxEnumChild Run_In_Child(const std::function<std::string()>& work, double seconds, std::size_t max_bytes,
                         std::string& out)
{
    out.clear();
    int fds[2];
    if (pipe(fds) != 0) return KxEnumChild::Died;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Child(work, fds[1]);
    }
    // The parent closes its copy of the write end, so the read reaches end of file once the
    // child's copy closes.
    close(fds[1]);
    // A failed fork counts as Died. The 32 extra bytes leave room for the length line.
    KxEnumChild ended = pid < 0 ? KxEnumChild::Died : Collect(fds[0], deadline, max_bytes + 32, out);
    close(fds[0]);
    if (pid < 0) return ended;
    // Killing before waitpid keeps the wait from blocking on a child that hangs or is still
    // writing.
    if (ended != KxEnumChild::Done) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A Done result is changed to Died unless the exit was clean and the framing holds.
    if (ended == KxEnumChild::Done && !(WIFEXITED(status) && WEXITSTATUS(status) == 0 && Unframe(out)))
        ended = KxEnumChild::Died;
    if (ended != KxEnumChild::Done) out.clear();
    return ended;
}

} // namespace KxMesh
