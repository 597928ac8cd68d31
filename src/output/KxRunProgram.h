#pragma once
// Running a helper program directly, without a shell, so that no argument
// (a file name with spaces or ';' in it) is ever read as a command: found
// beside the program or on $PATH, run to its end, or fed through its input.
#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace OrvaneImage {

/// The helper program `name` to run: app_path + "/utils/" + name when that is an executable
/// file, else the first executable `name` in the folders of $PATH (empty entries, the
/// current folder, are skipped), else "".
std::string Find_Helper(const std::string& app_path, const std::string& name);

/// Runs the program at argv[0] (a path, not looked up in $PATH) with the
/// arguments argv[1...] in the working folder `folder`, and waits for it;
/// what it prints passes through. The caller's own working folder never changes.
/// False with error when it cannot be started there, exits non-zero or is
/// killed; the messages call the program `role` ("tracer failed (exit status 3)").
bool Run_Program(const std::vector<std::string>& argv, const std::string& folder, const std::string& role, std::string& error);

/// A program started as Run_Program starts one, whose standard input the caller
/// writes until Finish. A program still running when the object goes gets the end of its
/// input and is waited for.
class KxCFedProgram {
public:
    KxCFedProgram() = default;
    ~KxCFedProgram();
    KxCFedProgram(const KxCFedProgram&) = delete;
    KxCFedProgram& operator=(const KxCFedProgram&) = delete;

    /// Starts the program (once per object); false with error as Run_Program words it.
    bool Start(const std::vector<std::string>& argv, const std::string& folder, const std::string& role,
               std::string& error);
    /// Writes all bytes to the program's input; false with error when it no longer reads
    /// (the program is then waited for, and error says how it ended).
    bool Feed(const unsigned char* data, std::size_t size, std::string& error);
    /// Ends the program's input and waits for it; false with error unless it exits with 0.
    bool Finish(std::string& error);

private:
    std::string m_Role;
    pid_t m_Pid = -1;
    int m_Input = -1;
};

} // namespace OrvaneImage
