// orvane: the command-line front end of the camouflage picture tool.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "KxCCommand.h"
#include "KxCConsoleProgress.h"
#include "KxCliCommon.h"

namespace {

using namespace KxCli;
using KxCCommands = std::vector<std::unique_ptr<KxCCommand>>;

/// Declares the program's own options and help on app, and its commands.
KxCCommands Declare_Program(CLI::App& app)
{
    app.set_version_flag("--version", std::string(Program_Name) + " " + ORVANE_VERSION);
    app.footer("Run 'orvane COMMAND --help' for the options of a command. '--' ends the options:\n"
               "what follows is taken as it stands (orvane info -- -x.obj).\n"
               "Exit status: 0 success, 1 a step failed, 2 usage error, 3 unreadable input.");
    // An unknown command or option is left over for the program to report in its own words.
    app.allow_extras();
    app.get_formatter()->column_width(26);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    KxCCommands commands;
    commands.push_back(Add_Image_Command(app));
    commands.push_back(Add_Video_Command(app));
    commands.push_back(Add_Batch_Command(app));
    commands.push_back(Add_Info_Command(app));
    commands.push_back(Add_Params_Command(app));
    commands.push_back(Add_Score_Command(app));
    return commands;
}

KxCCommand* Chosen(const KxCCommands& commands)
{
    for (const auto& command : commands)
        if (command->Chosen()) return command.get();
    return nullptr;
}

/// The first argument CLI11 could not place, or "" ("--" itself is not one).
std::string Leftover(const CLI::App& app)
{
    for (const std::string& arg : app.remaining(true))
        if (arg != "--") return arg;
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Turns a 3D triangle mesh into a camouflage picture.", Program_Name);
    const KxCCommands commands = Declare_Program(app);
    if (argc < 2) {
        std::cerr << Program_Name << ": missing command\n\n" << app.help();
        return Exit_Usage;
    }
    std::string error;
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) { // help or version
        return app.exit(e);
    } catch (const CLI::Error& e) {
        const KxCCommand* command = Chosen(commands);
        error = command ? command->Parse_Message(e) : e.what();
    }
    KxCCommand* command = Chosen(commands);
    // A leftover comes first: often a mistyped option is why something else is missing.
    if (const std::string extra = Leftover(app); !extra.empty())
        error = (command || extra[0] == '-' ? "unexpected argument '" : "unknown command '") + extra + "'";
    else if (!command && error.empty())
        error = "missing command";
    if (!error.empty()) return command ? command->Usage_Error(error) : Usage_Error("", error);

    KxCConsoleProgress console(std::cerr, std::cout, isatty(STDERR_FILENO));
    console.set_Verbose(command->Verbose());
    set_Console(&console);
    // The console ends with main: nothing after it may write to it.
    struct KxCDetach {
        ~KxCDetach() { set_Console(nullptr); }
    } const detach;
    // The limits keep a run within memory; should one still run out, it ends with a line, not
    // an abort, and unwinding removes the temporary files of a save in progress.
    try {
        return command->Run();
    } catch (const std::bad_alloc&) {
        return command->Fail("out of memory", Exit_Failure);
    }
}
