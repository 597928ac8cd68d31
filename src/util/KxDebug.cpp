/*
 * Routes every log line to the installed sink, or else to the standard streams.
 */
#include "util/KxDebug.h"

#include <iostream>

#include "util/AppGlobal.h"

void Log_Line(KxEnumLog kind, const std::string& line)
{
    // Returning here keeps a line from going to both the sink and a stream.
    if (AppGlobal::g_Log) return AppGlobal::g_Log->Log_Line(kind, line);
    (kind == KxEnumLog::Timing ? std::cout : std::cerr) << line << std::endl;
}

void Throw_Debug_Msg(const std::string& class_name, const std::string& function_name,
                     const std::string& message)
{
    Log_Line(KxEnumLog::Diagnostic, class_name + "::" + function_name + ": " + message);
}
