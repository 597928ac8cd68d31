#pragma once
// The one instance of a service class in the calling thread's context state. A
// service class T derives from KxCSingleton<T>; each context state makes its own
// instance on first request and deletes it with the state (the process's state,
// which threads without a context use, lives until the process ends).
#include <cstdint>

#include "util/KxCContextState.h"

template <class T>
class KxCSingleton : public KxCService {
public:
    /// The instance of the calling thread's context state, created with T's default
    /// constructor on the first call. Callers never delete it.
    static T* InstancePtr()
    {
        // Asked for in inner loops: each thread remembers the last state's answer.
        thread_local std::uint64_t serial = 0;
        thread_local T* instance = nullptr;
        KxCContextState& state = KxCContextState::Current();
        if (serial != state.Serial()) {
            instance = state.Service<T>();
            serial = state.Serial();
        }
        return instance;
    }
};
