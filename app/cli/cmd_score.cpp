// orvane score: how well a picture hides its object, measured against the object's image.
#include "KxCCommand.h"
#include "KxCliCommon.h"
#include "KxMeterOutput.h"

namespace KxCli {

namespace {

// Implements the "score" subcommand, which takes a picture and its object mask as two .png paths,
// plus an optional JSON output path. Run passes both files to orvane::score_files. On failure it
// returns the exit code derived from that status; otherwise it hands the report and the JSON path
// to Show_Meter_Report, whose result becomes the exit code. The class holds only the three strings
// the options fill.
class KxCScoreCommand : public KxCCommand {
public:
    explicit KxCScoreCommand(CLI::App& app)
        : KxCCommand(app, "score", "measure how well a picture hides its object",
                     "Compares square windows on the object with windows of the background near it\n"
                     "(sides of 3, 5 and 10 % of the object's size) by five features of the ink, and\n"
                     "prints per feature and size the folded AUC (0.5: indistinguishable, 1.0: separable),\n"
                     "the score (the largest), the adversary (the same AUC for random forests that learn\n"
                     "from some windows to tell them apart by many features at once and sort the rest),\n"
                     "the ink inside, just outside and farther from the object (the halo), and how much\n"
                     "better the object's silhouette lines up with the ink's boundaries than at 200\n"
                     "random places (z; high: the shape can be found).\n\n"
                     "Exit status: 0 success, 1 the JSON file was not written, 2 usage error,\n"
                     "3 unreadable or mismatched pictures.")
    {
        Add_Positional("PICTURE", "the picture, a .png file (ink is darker than middle grey)", m_Picture);
        Add_Positional("MASK", "the object's image of the same view, a .png file of the same size\n"
                               "(object lighter than middle grey, background darker)",
                       m_Mask);
        // The JSON option's path is stored in m_Json and passed unchanged to Show_Meter_Report.
        Add_Json(m_Json);
    }

    int Run() override
    {
        const orvane::Report report = orvane::score_files(m_Picture, m_Mask);
        // Unreadable or mismatched pictures come back as a failed status, and Exit_Of chooses the
        // exit code from it.
        if (!report.status) return Fail(report.status.reason(), Exit_Of(report.status));
        // Whether the JSON file was written shows up in the code returned here.
        return Show_Meter_Report(*this, report, m_Json);
    }

private:
    std::string m_Picture, m_Mask, m_Json;
};

} // namespace

std::unique_ptr<KxCCommand> Add_Score_Command(CLI::App& app)
{
    // The constructor declares PICTURE, MASK and the JSON option on app.
    return std::make_unique<KxCScoreCommand>(app);
}

} // namespace KxCli
