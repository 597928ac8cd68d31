#pragma once
// Calls handed from a worker thread to the thread that owns the queue (the
// window's thread), run there in the order they were posted: how progress and
// the end of the keyframe reading reach the window.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class KxCCallQueue {
public:
    /// A queue owned by the calling thread.
    KxCCallQueue() : m_Owner(std::this_thread::get_id()) {}
    KxCCallQueue(const KxCCallQueue&) = delete;
    KxCCallQueue& operator=(const KxCCallQueue&) = delete;

    /// True on the thread that owns the queue.
    bool On_Owner_Thread() const { return std::this_thread::get_id() == m_Owner; }
    /// Makes the calling thread the owner, for a queue handed on between two uses (nothing
    /// posted, no worker running).
    void Take_Ownership() { m_Owner = std::this_thread::get_id(); }
    /// Queues call from any thread, then calls the wake handler (on the posting thread).
    void Post(std::function<void()> call);
    /// Runs, on the owner thread, every call queued so far, oldest first (calls they post wait).
    void Run_Posted();
    /// Runs posted calls as they come until done() holds; done is checked on the owner thread.
    void Run_Until(const std::function<bool()>& done);
    /// Forgets every queued call.
    void Discard();
    /// Called after each Post from the posting thread, so that a window can ask its event
    /// loop to call Run_Posted; none by default.
    void set_Wake_Handler(std::function<void()> wake) { m_Wake = std::move(wake); }

private:
    std::thread::id m_Owner;
    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<std::function<void()>> m_Calls;
    std::function<void()> m_Wake;
};
