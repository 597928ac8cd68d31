// The camouflage meter: a generated picture, two pictures, two files, and a video's series.
#include "api/KxApiMeter.h"

#include <cmath>
#include <limits>

#include <opencv2/imgproc.hpp>

#include "api/KxApiContext.h"
#include "meter/KxMeterText.h"
#include "render/KxPngFile.h"

namespace orvane {

namespace detail {

namespace {

using namespace OrvaneImage;

// Accessors return this NaN for a report with no core; since NaN compares unequal to everything,
// itself included, callers must test it with std::isnan rather than ==.
constexpr double kNot_Measured = std::numeric_limits<double>::quiet_NaN();

/// An 8-bit grey picture of any PNG file the meter takes (16 bits, colour, alpha).
KxCStatus Read_Grey(const std::string& file, cv::Mat& picture)
{
    // A failed read returns its status unchanged, so the caller can add which file it was.
    if (KxCStatus read = KxUtils::Read_Png(file, picture); !read) return read;
    // Dividing by 257 maps the 16-bit range onto 8 bits exactly: 65535 becomes 255 and 32896
    // becomes 128.
    if (picture.depth() == CV_16U) picture.convertTo(picture, CV_8U, 1.0 / 257.0);
    // Three-channel BGR and four-channel BGRA pictures are greyed, and one-channel pictures pass
    // untouched.
    if (picture.channels() == 3) cv::cvtColor(picture, picture, cv::COLOR_BGR2GRAY);
    if (picture.channels() == 4) cv::cvtColor(picture, picture, cv::COLOR_BGRA2GRAY);
    return {};
}

// Runs the core meter through Allocating. On failure, the report has only a Code::Input status
// carrying the core's error text and no core, so its accessors give NaN, empty text or "not
// measured".
Report Measure(const cv::Mat& picture, const cv::Mat& object)
{
    KxCMeterReport core;
    std::string error;
    if (!Allocating([&] { return Measure_Camouflage(picture, object, core, error); })) {
        Report report;
        report.status = Status(Code::Input, error);
        return report;
    }
    return MeterReport::Make(core);
}

// Converts public frame reports to the core's form, keeping their order. Frames whose report holds
// no core are dropped, so the result may be shorter than frames, or empty.
std::vector<KxCFrameReport> Core_Frames(const std::vector<FrameReport>& frames)
{
    std::vector<KxCFrameReport> core;
    for (const FrameReport& f : frames)
        if (const KxCMeterReport* r = MeterReport::Of(f.report))
            core.push_back({f.frame, *r, f.has_change,
                            KxCFrameChange{f.change.flicker, f.change.coverage_swing, f.change.motion}});
    return core;
}

} // namespace

// The status is set to success explicitly because a default Report starts as a failure. The core
// is copied into a shared MeterReport, so copies of the returned Report share one core.
Report MeterReport::Make(const KxCMeterReport& core)
{
    Report report;
    report.status = Status();
    auto made = std::make_shared<MeterReport>();
    made->Core = core;
    report.m_Core = std::move(made);
    return report;
}

// This null test is how every Report accessor decides whether the picture was measured.
const KxCMeterReport* MeterReport::Of(const Report& report)
{
    return report.m_Core ? &report.m_Core->Core : nullptr;
}

} // namespace detail

using detail::MeterReport;

// A report that nobody filled in reads as a failure, so it is never taken for a measured one.
Report::Report() : status(Code::Failure, "the picture was not measured") {}

double Report::score() const
{
    const auto* r = MeterReport::Of(*this);
    return r ? r->Score : detail::kNot_Measured;
}

std::string Report::score_feature() const
{
    const auto* r = MeterReport::Of(*this);
    // Returns empty when the report is unmeasured or when Score_Size is negative. Otherwise
    // Score_Size indexes Sizes: with a Side of 32 at that index, the text ends in ", 32 px" after
    // the feature's name.
    if (!r || r->Score_Size < 0) return "";
    return std::string(OrvaneImage::Feature_Name(r->Score_Feature)) + ", " +
           std::to_string(r->Sizes[static_cast<std::size_t>(r->Score_Size)].Side) + " px";
}

double Report::adversary() const
{
    const auto* r = MeterReport::Of(*this);
    return r ? r->Adversary : detail::kNot_Measured;
}

double Report::halo() const
{
    const auto* r = MeterReport::Of(*this);
    // The halo value reported is the Contrast() of the core's Halo, not a stored number.
    return r ? r->Halo.Contrast() : detail::kNot_Measured;
}

double Report::shape_z() const
{
    const auto* r = MeterReport::Of(*this);
    return r ? r->Shape.Z : detail::kNot_Measured;
}

std::string Report::table() const
{
    const auto* r = MeterReport::Of(*this);
    return r ? OrvaneImage::Meter_Table(*r) : "";
}

std::string Report::json() const
{
    const auto* r = MeterReport::Of(*this);
    return r ? OrvaneImage::Meter_Json(*r) : "";
}

std::string Report::line() const
{
    const auto* r = MeterReport::Of(*this);
    // Unlike table and json, which give empty text for an unmeasured report, the line states it in
    // words.
    return r ? OrvaneImage::Meter_Line(*r) : "not measured";
}

Report score(const Picture& picture)
{
    // A picture that already carries a measured report gets that report back without being
    // measured again.
    if (MeterReport::Of(picture.report)) return picture.report;
    Report refused;
    // Only Mode::Orvane pictures qualify, and only when they kept their object's mask.
    if (picture.mode != Mode::Orvane || picture.mask.empty()) {
        refused.status = Status(Code::Usage, "only a camouflage picture with its object's mask can be measured");
        return refused;
    }
    return score(picture.image, picture.mask);
}

Report score(const Image& picture, const Image& mask)
{
    const cv::Mat p = detail::To_Mat(picture), m = detail::To_Mat(mask);
    Report refused;
    // The emptiness check comes before the size comparison, so the size message only ever quotes
    // two real pictures.
    if (p.empty() || m.empty()) {
        refused.status = Status(Code::Usage, "a picture is empty or its pixels do not fill its size");
        return refused;
    }
    if (p.size() != m.size()) {
        refused.status = Status(Code::Usage, "the picture is " + std::to_string(p.cols) + " x " + std::to_string(p.rows) +
                                                 " and its mask " + std::to_string(m.cols) + " x " +
                                                 std::to_string(m.rows) + ": they must be of one size");
        return refused;
    }
    cv::Mat object = m;
    // A three-channel mask is greyed first; a one-channel mask is used as it is.
    if (m.channels() == 3) cv::cvtColor(m, object, cv::COLOR_BGR2GRAY);
    // The threshold turns the mask into 0/255: a grey of 128 counts as object, 127 does not.
    return detail::Measure(p, object > 127);
}

Report score_files(const std::string& picture_png, const std::string& mask_png)
{
    cv::Mat picture, mask;
    Report refused;
    // Each read failure is wrapped with the path of the file that failed, so the picture's and the
    // mask's errors can be told apart.
    if (const KxCStatus read = detail::Read_Grey(picture_png, picture); !read) {
        refused.status = detail::To_Status(read.Within("cannot read picture '" + picture_png + "'"));
        return refused;
    }
    if (const KxCStatus read = detail::Read_Grey(mask_png, mask); !read) {
        refused.status = detail::To_Status(read.Within("cannot read mask '" + mask_png + "'"));
        return refused;
    }
    // Both files went through Read_Grey, so 16-bit or colour masks are thresholded after being
    // brought to 8-bit grey.
    return detail::Measure(picture, mask > 127);
}

Status change(const Picture& before, const Picture& now, Change& change)
{
    // The output is zeroed first, so on any refusal the caller's Change holds zeros rather than an
    // earlier result.
    change = {};
    const cv::Mat b = detail::To_Mat(before.image), n = detail::To_Mat(now.image);
    const cv::Mat ob = detail::To_Mat(before.mask), on = detail::To_Mat(now.mask);
    if (b.empty() || n.empty() || ob.empty() || on.empty())
        return Status(Code::Usage, "only camouflage pictures with their object's masks can be compared");
    // Each mask must match its own frame, and the two frames must match each other.
    if (b.size() != n.size() || ob.size() != b.size() || on.size() != n.size())
        return Status(Code::Usage, "the frames compared are not of one size");
    const OrvaneImage::KxCFrameChange c = OrvaneImage::Measure_Frame_Change(b, n, ob, on);
    change = {c.Flicker, c.Coverage_Swing, c.Motion};
    return {};
}

std::string meter_frame_line(const FrameReport& frame)
{
    // The frame is wrapped in a one-element vector so Core_Frames can be reused; an empty result
    // means the frame was not measured.
    const std::vector<OrvaneImage::KxCFrameReport> core = detail::Core_Frames({frame});
    return core.empty() ? std::string("not measured") : OrvaneImage::Meter_Frame_Line(core.front());
}

std::string meter_series_json(const std::vector<FrameReport>& frames)
{
    // Unmeasured frames are left out by Core_Frames, so the series holds only measured frames.
    return OrvaneImage::Meter_Series_Json(detail::Core_Frames(frames));
}

std::string meter_mean_line(const std::vector<FrameReport>& frames)
{
    // The mean is taken only over frames that were measured.
    return OrvaneImage::Meter_Mean_Line(detail::Core_Frames(frames));
}

} // namespace orvane
