#pragma once
// Shared pieces of the command-line program: its name, exit codes, how
// failures and usage errors are reported, and the commands it offers.
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace KxCli {

class KxCCommand;

constexpr const char* Program_Name = "orvane";

enum Exit_Code { Exit_Ok = 0, Exit_Failure = 1, Exit_Usage = 2, Exit_Input = 3 };

/// The folder of the running executable: data/ and utils/ are looked up there.
std::string Program_Folder();

/// Prints "orvane CMD: message" on stderr ("orvane: message" without a command); returns code.
int Report(const std::string& command, const std::string& message, int code);

/// Reports message as a usage error with the hint to ask for help; returns Exit_Usage.
int Usage_Error(const std::string& command, const std::string& message);

/// "cannot read model 'file': why".
std::string Model_Problem(const std::string& file, const std::string& why);

/// The commands, each declared on app as a subcommand.
std::unique_ptr<KxCCommand> Add_Image_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Info_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Params_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Score_Command(CLI::App& app);
std::unique_ptr<KxCCommand> Add_Video_Command(CLI::App& app);

} // namespace KxCli
