#pragma once
// One command of the program on its CLI11 subcommand. Each option is declared
// once, with the words its help shows and the check its value must pass; a
// value that is refused or missing is the usage error "NAME takes WHAT".
#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "orvane/orvane.h"

namespace KxCli {

/// A whole number in lo .. hi (blanks around it allowed), nothing after it; read in full range,
/// so a number beyond lo .. hi is refused rather than wrapped.
bool Parse_Whole(const std::string& text, long long lo, long long hi, long long& value);
bool Parse_Whole(const std::string& text, int lo, int hi, int& value);

/// Value names as the command line shows them: lower case, the current one first.
std::vector<std::string> Choice_Names(const std::vector<std::string>& names, const std::string& current);

/// words separated by sep, the last two by last: Join({"a", "b", "c"}, ", ", " or ") is "a, b or c".
std::string Join(const std::vector<std::string>& words, const std::string& sep, const std::string& last);

class KxCCommand {
public:
    /// Declares the subcommand name on app with its one-line summary and the paragraph closing its help.
    KxCCommand(CLI::App& app, const std::string& name, const std::string& summary, const std::string& footer);
    virtual ~KxCCommand() = default;
    KxCCommand(const KxCCommand&) = delete;
    KxCCommand& operator=(const KxCCommand&) = delete;

    /// Does the command once its line is parsed; returns the exit code.
    virtual int Run() = 0;

    /// True when the line names this command (already while the rest is being parsed).
    bool Chosen() const { return mp_App->parsed(); }
    /// True when -v or --verbose asks for the diagnostics and the step timings too.
    bool Verbose() const { return m_Verbose; }
    /// The usage message for an error CLI11 raised while parsing this command's options.
    std::string Parse_Message(const CLI::Error& error) const;
    /// Reports message as this command's usage error; returns Exit_Usage.
    int Usage_Error(const std::string& message) const;
    /// Reports message as this command's failure; returns code.
    int Fail(const std::string& message, int code) const;

protected:
    /// The required positional argument name.
    void Add_Positional(const std::string& name, const std::string& help, std::string& value);
    /// The required positional arguments name, one or more, in order.
    void Add_Positionals(const std::string& name, const std::string& help, std::vector<std::string>& values);
    /// An option with one value per use (value_name in the help, default_text after it when
    /// given). Each use is passed to store where it stands on the line; store keeps a good
    /// value and refuses a bad one, which, like a missing one, is reported as "<name> takes <takes>".
    void Add_Value(const std::string& name, const std::string& value_name, const std::string& help,
                   const std::string& takes, std::function<bool(const std::string&)> store,
                   const std::string& default_text = "");
    /// An option choosing a value of the library's choice E (orvane::names); the help and the
    /// errors name the values as Choice_Names does, value's current one as the default.
    template <class E>
    void Add_Choice(const std::string& name, const std::string& help, E& value)
    {
        const std::vector<std::string> names = Choice_Names(orvane::names<E>(), orvane::name(value));
        Add_Value(name, Join(names, "|", "|"), help, Join(names, ", ", " or "),
                  [&value](const std::string& text) { return orvane::parse(text, value); }, names.front());
    }
    /// An option without a value; act runs where it stands on the line.
    void Add_Flag(const std::string& name, const std::string& help, std::function<void()> act);
    /// The repeatable --set PATH=VALUE, kept in order in assignments for Apply_Assignment.
    void Add_Assignments(const std::string& help, std::vector<std::string>& assignments);
    /// --resolution keep|auto|EDGE into the load options.
    void Add_Resolution(orvane::LoadOptions& load);
    /// --up +y|-y|+z|-z|+x|-x into the load options.
    void Add_Up_Axis(orvane::LoadOptions& load);
    /// --json FILE: the camouflage meter's report as JSON into file ("-": the standard output).
    void Add_Json(std::string& file);

private:
    CLI::App* mp_App;
    std::map<std::string, std::string> m_Takes; // what each option with a value takes, by name
    bool m_Verbose = false;
};

} // namespace KxCli
