/*
 * Hands calls from any thread to the owner thread through a deque guarded by a mutex.
 */
#include "util/KxCCallQueue.h"

void KxCCallQueue::Post(std::function<void()> call)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(std::move(call));
    }
    m_Posted.notify_one();
    if (m_Wake) m_Wake();
}

void KxCCallQueue::Run_Posted()
{
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The calls run outside the lock, so a call may Post without deadlock; its posts wait for
        // the next run.
        calls.swap(m_Calls);
    }
    for (auto& call : calls) call();
}

void KxCCallQueue::Run_Until(const std::function<bool()>& done)
{
    Run_Posted();
    while (!done()) {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // done() is checked again only after a post arrives, so whatever ends the wait must
            // post a call.
            m_Posted.wait(lock, [this] { return !m_Calls.empty(); });
        }
        Run_Posted();
    }
}

void KxCCallQueue::Discard()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
}
