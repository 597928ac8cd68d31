#include "KxCliCommon.h"

#include <filesystem>
#include <iostream>

#include "util/KxDebug.h"

namespace KxCli {

namespace {

/// "orvane CMD" or, for the program itself, "orvane".
std::string Invocation(const std::string& command)
{
    return command.empty() ? std::string(Program_Name) : std::string(Program_Name) + " " + command;
}

} // namespace

std::string Program_Folder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

int Report(const std::string& command, const std::string& message, int code)
{
    // Through the log, so that a progress bar on the same terminal ends first.
    Log_Line(KxEnumLog::Warning, Invocation(command) + ": " + message);
    return code;
}

std::string Model_Problem(const std::string& file, const std::string& why)
{
    return "cannot read model '" + file + "'" + (why.empty() ? "" : ": " + why);
}

int Usage_Error(const std::string& command, const std::string& message)
{
    Report(command, message, Exit_Usage);
    std::cerr << "Try '" << Invocation(command) << " --help'." << std::endl;
    return Exit_Usage;
}

} // namespace KxCli
