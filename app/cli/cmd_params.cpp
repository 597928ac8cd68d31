// orvane params: list every parameter and property of a still model.
#include <iomanip>
#include <iostream>

#include "KxCCommand.h"
#include "KxCParamSets.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

void Print_Rows(const std::vector<OrvaneImage::KxCPropRow>& rows)
{
    std::size_t path_width = 0, value_width = 0;
    for (const auto& r : rows) {
        path_width = std::max(path_width, r.Path.size());
        value_width = std::max(value_width, r.Value.size());
    }
    for (const auto& r : rows) {
        std::string marks;
        if (r.Read_Only) marks += " read-only";
        if (r.Hidden) marks += " hidden";
        if (!r.Bounds.empty()) marks += " (" + r.Bounds + ")";
        if (!r.Choices.empty()) {
            marks += " {";
            for (std::size_t i = 0; i < r.Choices.size(); ++i) marks += (i ? "|" : "") + r.Choices[i];
            marks += "}";
        }
        // Uncategorised properties are grouped under "Misc", as in the inspector; roots have no group.
        const bool root = r.Path.find('.') == std::string::npos;
        const std::string group = root ? "" : "  [" + (r.Category.empty() ? std::string("Misc") : r.Category) + "]";
        std::cout << std::left << std::setw(static_cast<int>(path_width)) << r.Path << "  "
                  << std::setw(static_cast<int>(value_width)) << r.Value << group << marks << "\n";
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
                   m_Difficulty);
        Add_Flag("--classic", "the first version's composition and presets instead of the quilted ones",
                 [this] { m_Classic = true; });
        Add_Assignments("then set one value by its path, for example\n"
                        "MeshParam.Sample.Importance.Density=80",
                        m_Assignments);
    }

    int Run() override;

private:
    OrvaneImage::KxEnumDifficulty m_Difficulty = OrvaneImage::KxEnumDifficulty::Easy;
    bool m_Classic = false;
    std::vector<std::string> m_Assignments;
};

int KxCParamsCommand::Run()
{
    KxCParamSets sets;
    OrvaneImage::KxCPropTree tree = sets.Tree();
    Apply_Difficulty(sets, m_Difficulty, m_Classic);
    for (const auto& a : m_Assignments)
        if (const std::string error = Apply_Assignment(tree, a); !error.empty()) return Usage_Error(error);
    Print_Rows(tree.List());
    return Exit_Ok;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Params_Command(CLI::App& app)
{
    return std::make_unique<KxCParamsCommand>(app);
}

} // namespace KxCli
