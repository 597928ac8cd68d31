/*
 * Holds the program-wide console pointer and formats every error and usage line as "orvane CMD:
 * message". The lines go through the console when one is installed, so a running progress bar ends
 * cleanly, and to stderr before main installs it.
 */
#include "KxCliCommon.h"

#include <iostream>

#include "KxCConsoleProgress.h"

namespace KxCli {

namespace {

// Null until set_Console is called; Report checks for this and falls back to stderr.
KxCConsoleProgress* g_Console = nullptr;

/// "orvane CMD" or, for the program itself, "orvane".
std::string Invocation(const std::string& command)
{
    return command.empty() ? std::string(Program_Name) : std::string(Program_Name) + " " + command;
}

} // namespace

KxCConsoleProgress* Console() { return g_Console; }

void set_Console(KxCConsoleProgress* console) { g_Console = console; }

int Report(const std::string& command, const std::string& message, int code)
{
    const std::string line = Invocation(command) + ": " + message;
    // The message is logged as a warning through the console.
    if (g_Console) g_Console->Log_Line(orvane::LogKind::Warning, line);
    else std::cerr << line << std::endl;
    return code;
}

int Usage_Error(const std::string& command, const std::string& message)
{
    Report(command, message, Exit_Usage);
    // The help hint goes straight to stderr rather than through the console.
    std::cerr << "Try '" << Invocation(command) << " --help'." << std::endl;
    return Exit_Usage;
}

std::string Option_Reason(const std::string& reason)
{
    const std::string setting = "setting '";
    // For example, "setting 'A.B=1': out of range" becomes "--set 'A.B=1': out of range"; any
    // other reason passes through unchanged.
    return reason.rfind(setting, 0) == 0 ? "--set '" + reason.substr(setting.size()) : reason;
}

} // namespace KxCli
