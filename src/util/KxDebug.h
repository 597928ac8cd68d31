#pragma once
// The diagnostic line a failing step prints before returning false, and the
// one way every line of the program's log is written.
#include <string>

#include "util/KxCLogSink.h"

/// Hands line to AppGlobal::g_Log; without one, timings go to stdout and the other kinds to
/// stderr, each as a line of its own.
void Log_Line(KxEnumLog kind, const std::string& line);

/// Logs the diagnostic line "class::function: message".
/// Throws nothing and changes no control flow: callers return their failure value themselves.
void Throw_Debug_Msg(const std::string& class_name, const std::string& function_name,
                     const std::string& message);
