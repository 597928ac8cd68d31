/*
 * Provides the option machinery the program's commands share on top of CLI11, plus small text
 * helpers. The constructor makes the subcommand and its --verbose flag. The Add_ methods declare
 * options whose values pass through a store function as each use is parsed. For each valued option
 * they record what it takes, which Parse_Message later uses to turn a CLI11 error into "NAME takes
 * WHAT". Usage_Error and Fail hand messages to the program's reporting under the command's name.
 */
#include "KxCCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "KxCliCommon.h"

namespace KxCli {

namespace {

std::string Lower(std::string text)
{
    // Through unsigned char, so bytes above 127 never reach std::tolower as negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool Parse_Whole(const std::string& text, long long lo, long long hi, long long& value)
{
    // Only spaces and tabs around the number are allowed; an all-blank text is refused.
    const auto first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    long long v = 0;
    // from_chars reads into long long and reports overflow instead of wrapping; it accepts a
    // leading minus but no plus sign.
    const auto r = std::from_chars(begin, end, v);
    // ptr must reach end, so "12x" and "1 2" are refused, while " 42 " with lo 0 gives 42.
    if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool Parse_Whole(const std::string& text, int lo, int hi, int& value)
{
    long long v = 0;
    // The bounds are widened first so the range check runs before the narrowing cast, which then
    // always fits.
    if (!Parse_Whole(text, static_cast<long long>(lo), static_cast<long long>(hi), v)) return false;
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> Choice_Names(const std::vector<std::string>& names, const std::string& current)
{
    std::vector<std::string> lower;
    for (const std::string& name : names) lower.push_back(Lower(name));
    // stable_partition moves the entries equal to current, compared in lower case, to the front
    // and keeps the rest in order: Easy, Medium, Hard with Medium gives medium, easy, hard.
    std::stable_partition(lower.begin(), lower.end(), [&](const std::string& name) { return name == Lower(current); });
    return lower;
}

std::string Join(const std::vector<std::string>& words, const std::string& sep, const std::string& last)
{
    std::string text;
    // No separator before the first word, last before the final one, sep elsewhere; one word comes
    // back alone and none gives "": {"a", "b"} with " or " gives "a or b".
    for (std::size_t i = 0; i < words.size(); ++i) text += (i == 0 ? "" : i + 1 == words.size() ? last : sep) + words[i];
    return text;
}

KxCCommand::KxCCommand(CLI::App& app, const std::string& name, const std::string& summary, const std::string& footer)
    : mp_App(app.add_subcommand(name, summary))
{
    mp_App->footer(footer);
    // Every command appears under one Commands heading in the parent's help.
    mp_App->group("Commands");
    // Arguments CLI11 does not know are left over for the program to report in its own words.
    mp_App->allow_extras();
    // The flag only records itself; a command reads it back through Verbose.
    mp_App->add_flag_callback("-v,--verbose", [this] { m_Verbose = true; },
                              "also print the internal diagnostics and the step timings");
}

std::string KxCCommand::Parse_Message(const CLI::Error& error) const
{
    // The colon after the name keeps an option such as --seed from matching an error about a
    // longer name that starts the same.
    const std::string what = error.what();
    // An error about one option starts with its name ("--size: 1 required WxH missing").
    for (const auto& [name, takes] : m_Takes)
        if (what.rfind(name + ":", 0) == 0) return name + " takes " + takes;
    // For a missing required argument, the message names the first required option given zero
    // times, in the order CLI11 lists them.
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        for (const CLI::Option* option : mp_App->get_options())
            if (option->get_required() && option->count() == 0) return "missing " + option->get_name();
    // Any other error keeps CLI11's own text.
    return what;
}

int KxCCommand::Usage_Error(const std::string& message) const
{
    return KxCli::Usage_Error(mp_App->get_name(), message);
}

int KxCCommand::Fail(const std::string& message, int code) const
{
    return Report(mp_App->get_name(), message, code);
}

void KxCCommand::Add_Positional(const std::string& name, const std::string& help, std::string& value)
{
    // The empty type name keeps CLI11 from showing a value type after the positional in the help.
    mp_App->add_option(name, value, help)->required()->type_name("");
}

void KxCCommand::Add_Positionals(const std::string& name, const std::string& help, std::vector<std::string>& values)
{
    mp_App->add_option(name, values, help)->required()->type_name("");
}

void KxCCommand::Add_Value(const std::string& name, const std::string& value_name, const std::string& help,
                           const std::string& takes, std::function<bool(const std::string&)> store,
                           const std::string& default_text)
{
    // Recorded before the option is added, so Parse_Message can word a missing or refused value
    // for it.
    m_Takes[name] = takes;
    // Checked use by use as the line is read, so a bad value is never hidden by a later good one.
    mp_App
        ->add_option_function<std::string>(
            name,
            [name, store](const std::string& text) {
                // A refused value is raised as a CLI11 validation error under the option's name,
                // which stops the parse at that use.
                if (!store(text)) throw CLI::ValidationError(name, text);
            },
            help)
        ->type_name(value_name)
        ->default_str(default_text)
        ->trigger_on_parse();
}

void KxCCommand::Add_Flag(const std::string& name, const std::string& help, std::function<void()> act)
{
    mp_App->add_flag_callback(name, std::move(act), help)->trigger_on_parse();
}

void KxCCommand::Add_Assignments(const std::string& help, std::vector<std::string>& assignments)
{
    // Every use is appended and accepted here, so the assignments keep command-line order; they
    // are checked only when applied.
    Add_Value("--set", "PATH=VALUE", help + " (repeatable)", "PATH=VALUE", [&assignments](const std::string& a) {
        assignments.push_back(a);
        return true;
    });
}

void KxCCommand::Add_Resolution(orvane::LoadOptions& load)
{
    char working[32];
    // The working edge prints in its shortest round-trip form for the help text.
    const auto end = std::to_chars(working, working + sizeof working, orvane::limits().working_edge).ptr;
    // The auto passed last is only the default shown in the help; load keeps what it held when the
    // option is not given.
    Add_Value("--resolution", "keep|auto|EDGE",
              "the mesh the steps work on: auto brings its average edge to " + std::string(working, end) + " of\n"
              "its largest side (simplifying finer meshes, refining coarser ones, leaving\n"
              "those within a tenth of it alone); EDGE the same for another fraction;\n"
              "keep works on the mesh as read",
              "keep, auto or an edge length between 0 and 1",
              [&load](const std::string& text) {
                  // The text is tried on a scratch LoadOptions, so a refused text leaves load
                  // untouched.
                  orvane::LoadOptions asked;
                  asked.resolution = text;
                  if (!orvane::check(asked)) return false;
                  load.resolution = text;
                  return true;
              },
              "auto");
}

void KxCCommand::Add_Up_Axis(orvane::LoadOptions& load)
{
    Add_Value("--up", "+y|-y|+z|-z|+x|-x",
              "the model file's up axis, turned to +y (default: the file's own,\n"
              "as glTF, FBX and Collada files state it, else +y)",
              "+y, -y, +z, -z, +x or -x", [&load](const std::string& text) {
                  orvane::LoadOptions asked;
                  // Lower-cased first, so +Y and +y are the same axis; an empty text is refused
                  // before the library check.
                  asked.up = Lower(text);
                  if (asked.up.empty() || !orvane::check(asked)) return false;
                  load.up = asked.up;
                  return true;
              });
}

void KxCCommand::Add_Json(std::string& file)
{
    Add_Value("--json", "FILE",
              "write the camouflage meter's report as JSON to FILE, whole or not at\n"
              "all; '-' writes it to the standard output instead of the table",
              "a file name or -", [&file](const std::string& text) {
                  file = text;
                  // The text is stored even when empty, but an empty one is then refused as a
                  // usage error.
                  return !text.empty();
              });
}

} // namespace KxCli
