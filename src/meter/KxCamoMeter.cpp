#include "meter/KxCamoMeter.h"

#include <cmath>
#include <limits>

#include "meter/KxInk.h"
#include "meter/KxObjectView.h"
#include "meter/KxRankAUC.h"
#include "meter/KxWindowClasses.h"

namespace OrvaneImage {

namespace {

/// The feature values of every window, feature by feature.
std::array<std::vector<double>, Feature_Count> Feature_Columns(const KxCInkMeasure& measure,
                                                               const std::vector<cv::Rect>& windows)
{
    std::array<std::vector<double>, Feature_Count> columns;
    for (const cv::Rect& w : windows) {
        const KxCFeatures f = measure.Features(w);
        for (int k = 0; k < Feature_Count; ++k) columns[k].push_back(f[k]);
    }
    return columns;
}

KxCWindowSize Compare_Windows(const KxCInkMeasure& measure, const KxCObjectView& object, double fraction)
{
    KxCWindowSize size;
    size.Fraction = fraction;
    size.Side = std::max(Min_Window_Side, static_cast<int>(std::lround(fraction * object.Size())));
    const KxCWindowClasses classes = Classify_Windows(object, size.Side);
    size.Object_Windows = classes.Object.size();
    size.Background_Windows = classes.Background.size();
    size.Chance_Sd = Chance_AUC_Sd(size.Object_Windows, size.Background_Windows);
    size.AUC.fill(std::numeric_limits<double>::quiet_NaN());
    if (std::min(size.Object_Windows, size.Background_Windows) < Min_Class_Windows) return size;
    const auto on = Feature_Columns(measure, classes.Object), off = Feature_Columns(measure, classes.Background);
    for (int k = 0; k < Feature_Count; ++k) size.AUC[k] = Folded_AUC(on[k], off[k]);
    return size;
}

/// The largest AUC of the report's sizes, with its feature and size.
void Find_Score(KxCMeterReport& report)
{
    report.Score = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < report.Sizes.size(); ++i)
        for (int k = 0; k < Feature_Count; ++k) {
            const double auc = report.Sizes[i].AUC[k];
            if (std::isnan(auc) || auc <= report.Score) continue;
            report.Score = auc;
            report.Score_Feature = static_cast<KxEnumFeature>(k);
            report.Score_Size = static_cast<int>(i);
        }
}

} // namespace

bool Measure_Camouflage(const cv::Mat& picture, const cv::Mat& object, KxCMeterReport& report, std::string& error)
{
    if (picture.size() != object.size()) {
        error = "the picture and the object image differ in size";
        return false;
    }
    const KxCObjectView view(object);
    if (view.Empty()) {
        error = "the object image holds no object";
        return false;
    }
    const cv::Mat ink = Ink_Image(picture);
    const KxCInkMeasure measure(ink);
    report = KxCMeterReport();
    report.Picture = picture.size();
    report.Object = view.Box();
    for (double fraction : Window_Fractions) report.Sizes.push_back(Compare_Windows(measure, view, fraction));
    Find_Score(report);
    report.Halo = Measure_Halo(ink, view);
    report.Shape = Measure_Shape(ink, view);
    return true;
}

} // namespace OrvaneImage
