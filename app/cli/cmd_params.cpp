// orvane params: list every parameter and property of a still model.
#include <iomanip>
#include <iostream>

#include "KxCCommand.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

// Implements the "params" subcommand. The constructor gathers a difficulty preset, the --classic
// flag and path=value assignments into one orvane::Options. Run passes them to orvane::parameters,
// which yields the rows. Any failure there, an unknown path or bad value included, exits as a
// usage error. Print_Rows then prints the rows as a table padded to the widest path and value,
// followed by each row's group and marks.
void Print_Rows(const std::vector<orvane::Parameter>& rows)
{
    // The first pass finds the widest path and value so the second can pad every row to them; an
    // empty list prints nothing.
    std::size_t path_width = 0, value_width = 0;
    for (const auto& r : rows) {
        path_width = std::max(path_width, r.path.size());
        value_width = std::max(value_width, r.value.size());
    }
    for (const auto& r : rows) {
        std::string marks;
        if (r.read_only) marks += " read-only";
        if (r.hidden) marks += " hidden";
        if (!r.bounds.empty()) marks += " (" + r.bounds + ")";
        if (!r.choices.empty()) {
            marks += " {";
            // Choices are joined with "|" and no leading separator, giving for example {low|high}.
            for (std::size_t i = 0; i < r.choices.size(); ++i) marks += (i ? "|" : "") + r.choices[i];
            marks += "}";
        }
        // Uncategorised properties are grouped under "Misc", as in the inspector; roots have no group.
        const bool root = r.path.find('.') == std::string::npos;
        // "MeshParam" has no dot, so it gets no group; "MeshParam.Sample.Importance.Density" with
        // an empty category shows "  [Misc]".
        const std::string group = root ? "" : "  [" + (r.category.empty() ? std::string("Misc") : r.category) + "]";
        std::cout << std::left << std::setw(static_cast<int>(path_width)) << r.path << "  "
                  << std::setw(static_cast<int>(value_width)) << r.value << group << marks << "\n";
    }
}

class KxCParamsCommand : public KxCCommand {
public:
    explicit KxCParamsCommand(CLI::App& app)
        : KxCCommand(app, "params", "list every parameter with its category, value and marks",
                     "Lists every parameter and display property a freshly loaded still model has:\n"
                     "its dotted path, value, category and marks (read-only, hidden, the numbers it takes),\n"
                     "and the choices of enumerated values. Objects show their caption.\n\n"
                     "Exit status: 0 success, 2 usage error (also an unknown path or a bad value).")
    {
        Add_Choice("--difficulty",
                   "apply a difficulty preset to the summary sets (OIParam,\n"
                   "OVParam) and copy the still-image set into the detailed\n"
                   "parameters, as loading a model does",
                   m_Options.difficulty);
        Add_Flag("--classic", "the first version's composition and presets instead of the quilted ones",
                 [this] { m_Options.classic = true; });
        Add_Assignments("then set one value by its path, for example\n"
                        "MeshParam.Sample.Importance.Density=80",
                        m_Options.settings);
    }

    int Run() override;

private:
    orvane::Options m_Options;
};

int KxCParamsCommand::Run()
{
    const orvane::Parameters listed = orvane::parameters(m_Options);
    // Every failure, whatever its code, is reported as a usage error.
    if (!listed.status) return Usage_Error(Option_Reason(listed.status.reason()));
    Print_Rows(listed.rows);
    return Exit_Ok;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Params_Command(CLI::App& app)
{
    return std::make_unique<KxCParamsCommand>(app);
}

} // namespace KxCli
