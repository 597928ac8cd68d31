#pragma once
// Shared pieces of the command-line program: its name, exit codes, its
// console, how failures and usage errors are reported, and the commands it
// offers. The program drives the core only through the library's public face.
#include <memory>
#include <string>

#include "orvane/orvane.h"

namespace CLI {
class App;
}

namespace KxCli {

class KxCCommand;
class KxCConsoleProgress;

constexpr const char* Program_Name = "orvane";

enum Exit_Code { Exit_Ok = 0, Exit_Failure = 1, Exit_Usage = 2, Exit_Input = 3 };

/// The exit status of a failed status: its code's number (1, 2 or 3).
inline int Exit_Of(const orvane::Status& status) { return static_cast<int>(status.code()); }

/// The console every line of the program goes through (main installs it); null before.
KxCConsoleProgress* Console();
void set_Console(KxCConsoleProgress* console);

/// Prints "orvane CMD: message" on stderr ("orvane: message" without a command) through the
/// console, so that a progress bar ends first; returns code.
int Report(const std::string& command, const std::string& message, int code);

/// Reports message as a usage error with the hint to ask for help; returns Exit_Usage.
int Usage_Error(const std::string& command, const std::string& message);

/// The library's reason for a refused setting ("setting 'PATH=VALUE': ...") as the option
/// that gave it names it ("--set 'PATH=VALUE': ..."); other reasons as they are.
std::string Option_Reason(const std::string& reason);

/// The commands, each declared on app as a subcommand.
std::unique_ptr<KxCCommand> Add_Image_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Video_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Batch_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Info_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Params_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Score_Command(CLI::App& app);

} // namespace KxCli
