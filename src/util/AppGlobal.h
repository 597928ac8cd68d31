#pragma once
// The few process-wide settings every layer may read: where progress, user
// messages and log lines go, and whether randomness is repeatable.
#include "util/KxCLogSink.h"
#include "util/KxCProgressSink.h"
#include "util/KxUserMessage.h"

/// Process-wide globals; the class has no instances.
class AppGlobal {
public:
    AppGlobal() = delete;
    /// Receiver of progress reports from any thread; null until a front end installs one.
    static KxCProgressSink* g_Form;
    /// Receiver of the messages the user must see; null writes them to stderr.
    static KxCMessageSink* g_Message;
    /// Receiver of log lines (diagnostics, step timings, warnings); null writes them all out
    /// (see Log_Line).
    static KxCLogSink* g_Log;
    /// Repeatable randomness: every randomised step reseeds the generator with g_Seed on entry.
    static bool g_Fix_Rand;
    /// The seed of repeatable randomness (1024): another seed makes another, equally
    /// repeatable picture of the same view.
    static unsigned int g_Seed;
    /// Reseeds the shared generator with g_Seed when randomness is repeatable; what every
    /// randomised step calls on entry.
    static void Reseed();
};
