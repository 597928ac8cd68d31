#pragma once
// What every layer reaches without being handed it: the sinks a front end
// installs, the seed and the state of the random generator, and the one
// instance of each service class (KxCSingleton). There is one such state per
// context: a thread works with the state bound to it (KxCStateBinding), or with
// the process's own state when none is, so two contexts used on two threads at
// once share nothing, and a program with a single context (the window, a test)
// sees one state as before.
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

class KxCLogSink;
class KxCMessageSink;
class KxCProgressSink;

/// Base of the service classes a state keeps one instance of (see KxCSingleton).
class KxCService {
public:
    virtual ~KxCService() = default;
};

class KxCContextState {
public:
    KxCContextState();
    /// Deletes the state's service instances (none holds GL objects).
    ~KxCContextState();
    KxCContextState(const KxCContextState&) = delete;
    KxCContextState& operator=(const KxCContextState&) = delete;

    /// Receiver of progress reports from any thread of the context; null shows none.
    KxCProgressSink* Form = nullptr;
    /// Receiver of the messages the window's user must see; null writes them to stderr.
    KxCMessageSink* Message = nullptr;
    /// Receiver of log lines; null writes them all out (see Log_Line).
    KxCLogSink* Log = nullptr;
    /// Repeatable randomness: every randomised step reseeds the generator with Seed on entry.
    bool Fix_Rand = true;
    /// The seed of repeatable randomness (1024).
    unsigned int Seed = 1024;
    /// The random generator's state (util/KxRandom.h); 1 until seeded.
    std::uint32_t Random = 1;

    /// A number no other state of the process ever has, so that a cache keyed by it never
    /// mistakes a new state for a deleted one at the same address.
    std::uint64_t Serial() const { return m_Serial; }

    /// The state's instance of T (a KxCService), made with T's default constructor on the
    /// first request. Safe from any thread.
    template <class T>
    T* Service()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::unique_ptr<KxCService>& slot = m_Services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T*>(slot.get());
    }

    /// The state bound to the calling thread, else the process's.
    static KxCContextState& Current();
    /// The process's own state, which a thread without a binding uses; it lives until the
    /// process ends.
    static KxCContextState& Process();

private:
    std::uint64_t m_Serial;
    std::mutex m_Mutex;
    std::unordered_map<std::type_index, std::unique_ptr<KxCService>> m_Services;
};

/// Binds a state to the calling thread while it lives; the thread's binding before comes back
/// afterwards, so bindings nest.
class KxCStateBinding {
public:
    explicit KxCStateBinding(KxCContextState& state);
    ~KxCStateBinding();
    KxCStateBinding(const KxCStateBinding&) = delete;
    KxCStateBinding& operator=(const KxCStateBinding&) = delete;

private:
    KxCContextState* mp_Previous;
};
