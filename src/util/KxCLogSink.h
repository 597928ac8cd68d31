#pragma once
// Where the program's own lines go: the diagnostics a failing step prints, the
// timings of the generation steps, and the warnings a user should read (a
// model repaired while reading, a view file not used).
#include <string>

/// The kind of a line, which decides who sees it.
enum class KxEnumLog {
    Diagnostic, ///< "Class::Function: message", for whoever debugs the program
    Timing,     ///< "label Timing : seconds" of a generation step
    Warning,    ///< about the user's files or settings: always shown
};

/// Receiver of log lines, installed in AppGlobal::g_Log by a front end. Implementations must
/// accept calls from any thread (the keyframe reader logs too).
class KxCLogSink {
public:
    virtual ~KxCLogSink() = default;
    /// Takes one line, without its end of line.
    virtual void Log_Line(KxEnumLog kind, const std::string& line) = 0;
};
