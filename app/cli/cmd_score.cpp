// orvane score: how well a picture hides its object, measured against the object's image.
#include <opencv2/imgproc.hpp>

#include "KxCCommand.h"
#include "KxCliCommon.h"
#include "KxMeterOutput.h"
#include "render/KxPngFile.h"

namespace KxCli {

namespace {

/// A PNG file as an 8-bit grey picture; empty with why when it cannot be read.
cv::Mat Read_Grey(const std::string& file, std::string& why)
{
    cv::Mat picture;
    if (const KxCStatus read = KxUtils::Read_Png(file, picture); !read) {
        why = read.Reason();
        return picture;
    }
    if (picture.depth() == CV_16U) picture.convertTo(picture, CV_8U, 1.0 / 257.0);
    if (picture.channels() == 3) cv::cvtColor(picture, picture, cv::COLOR_BGR2GRAY);
    if (picture.channels() == 4) cv::cvtColor(picture, picture, cv::COLOR_BGRA2GRAY);
    return picture;
}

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
        Add_Json(m_Json);
    }

    int Run() override
    {
        std::string picture_why, mask_why;
        const cv::Mat picture = Read_Grey(m_Picture, picture_why), mask = Read_Grey(m_Mask, mask_why);
        if (picture.empty()) return Fail("cannot read picture '" + m_Picture + "': " + picture_why, Exit_Input);
        if (mask.empty()) return Fail("cannot read mask '" + m_Mask + "': " + mask_why, Exit_Input);
        OrvaneImage::KxCMeterReport report;
        std::string error;
        if (!OrvaneImage::Measure_Camouflage(picture, mask > 127, report, error)) return Fail(error, Exit_Input);
        return Show_Meter_Report(*this, report, m_Json);
    }

private:
    std::string m_Picture, m_Mask, m_Json;
};

} // namespace

std::unique_ptr<KxCCommand> Add_Score_Command(CLI::App& app)
{
    return std::make_unique<KxCScoreCommand>(app);
}

} // namespace KxCli
