#pragma once
// Jobs shared out among worker processes. Each worker is a child of this
// process, forked before anything of the library is opened, that does the jobs
// it is handed one at a time and answers each with one line of text. A worker
// that dies fails its job, and another takes its place; a worker dies with this
// process.
#include <functional>
#include <string>

namespace KxCli {

class KxCWorkerPool {
public:
    /// Does a job in a worker process; the answer is one line (no line end in it).
    using Work = std::function<std::string(int job)>;
    /// The next job for the worker of that index, or -1 when none is left for it.
    using Pick = std::function<int(int worker)>;
    /// A job's answer, in this process.
    using Answer = std::function<void(int job, const std::string& answer)>;
    /// A job whose worker died before answering, and why.
    using Lost = std::function<void(int job, const std::string& why)>;

    /// A pool of workers processes doing work.
    KxCWorkerPool(int workers, Work work) : m_Workers(workers), m_Work(std::move(work)) {}

    /// Hands out the jobs pick gives until it gives none to any idle worker and every job handed
    /// out is answered (or lost); then the workers end. False (no job done) when no worker could
    /// be started, with why.
    bool Run(const Pick& pick, const Answer& answer, const Lost& lost, std::string& why);

private:
    int m_Workers;
    Work m_Work;
};

} // namespace KxCli
