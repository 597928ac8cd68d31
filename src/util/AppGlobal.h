#pragma once
// The few settings every layer may read: where progress, user messages and log
// lines go, and whether randomness is repeatable. Each is a field of the calling
// thread's context state (util/KxCContextState.h), read and written by its old
// name, so that two contexts on two threads keep their own.
#include "util/KxCContextState.h"
#include "util/KxCLogSink.h"
#include "util/KxCProgressSink.h"
#include "util/KxUserMessage.h"

/// One field of the calling thread's context state, used like a variable of type T.
template <class T, T KxCContextState::*Field>
class KxCStateField {
public:
    operator T() const { return KxCContextState::Current().*Field; }
    KxCStateField& operator=(T value)
    {
        KxCContextState::Current().*Field = value;
        return *this;
    }
    /// The field itself, for a pointer field: g_Log->Log_Line(...).
    T operator->() const { return *this; }
};

/// The context's settings by their names; the class has no instances.
class AppGlobal {
public:
    AppGlobal() = delete;
    /// Receiver of progress reports from any thread; null until a front end installs one.
    static inline KxCStateField<KxCProgressSink*, &KxCContextState::Form> g_Form;
    /// Receiver of the messages the user must see; null writes them to stderr.
    static inline KxCStateField<KxCMessageSink*, &KxCContextState::Message> g_Message;
    /// Receiver of log lines (diagnostics, step timings, warnings); null writes them all out
    /// (see Log_Line).
    static inline KxCStateField<KxCLogSink*, &KxCContextState::Log> g_Log;
    /// Repeatable randomness: every randomised step reseeds the generator with g_Seed on entry.
    static inline KxCStateField<bool, &KxCContextState::Fix_Rand> g_Fix_Rand;
    /// The seed of repeatable randomness (1024): another seed makes another, equally
    /// repeatable picture of the same view.
    static inline KxCStateField<unsigned int, &KxCContextState::Seed> g_Seed;
    /// Reseeds the shared generator with g_Seed when randomness is repeatable; what every
    /// randomised step calls on entry.
    static void Reseed();
};
