/*
 * Measures how well a picture hides its object. Measure_Camouflage checks the inputs and turns the
 * picture into ink. It builds the ink measure once, and the texture measure once when the
 * adversary is asked for, and shares them across every entry of Window_Fractions. At each size,
 * Compare_Windows compares object windows with background windows one feature at a time by
 * Folded_AUC, and by Adversary_AUC on texture rows when a texture measure exists. Find_Score and
 * Find_Adversary then keep the largest AUCs over the sizes, and the halo and shape are measured on
 * the same ink and view.
 */
#include "meter/KxCamoMeter.h"

#include <cmath>
#include <limits>
#include <memory>

#include <opencv2/core/utility.hpp>

#include "meter/KxAdversary.h"
#include "meter/KxInk.h"
#include "meter/KxObjectView.h"
#include "meter/KxRankAUC.h"
#include "meter/KxTextureVector.h"
#include "meter/KxWindowClasses.h"

namespace OrvaneImage {

// Adversary_AUC returns NaN when a class has fewer rows than parts. Compare_Windows calls it only
// once each class has Min_Class_Windows windows, and thinning keeps at least that many, so this
// assert keeps every part holding both kinds.
static_assert(Min_Class_Windows >= Adversary_Folds, "every part of a measured size holds windows of both kinds");

namespace {

/// The features of every window.
std::vector<KxCFeatures> Window_Features(const KxCInkMeasure& measure, const std::vector<cv::Rect>& windows)
{
    std::vector<KxCFeatures> features;
    for (const cv::Rect& w : windows) features.push_back(measure.Features(w));
    return features;
}

/// The windows' values of one feature.
std::vector<double> Column(const std::vector<KxCFeatures>& features, int k)
{
    std::vector<double> column;
    for (const KxCFeatures& f : features) column.push_back(f[k]);
    return column;
}

/// The texture vectors of the windows (with their features), one row each; more than
/// Adversary_Max_Windows windows are thinned evenly to that many.
cv::Mat Texture_Rows(const KxCTextureMeasure& texture, const std::vector<cv::Rect>& windows,
                     const std::vector<KxCFeatures>& features)
{
    const std::size_t n = windows.size(), rows = std::min<std::size_t>(n, Adversary_Max_Windows);
    cv::Mat vectors(static_cast<int>(rows), Texture_Length, CV_32F);
    // Each window writes its own row, so the windows may be measured in any order.
    cv::parallel_for_(cv::Range(0, vectors.rows), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            // Picks evenly spread windows. With n = 1000 and rows = 250, row i takes window 4 i
            // (0, 4, ..., 996); with n at most 250, rows = n and row i takes window i.
            const std::size_t w = i * n / rows;
            texture.Vector(windows[w], features[w], vectors.ptr<float>(i));
        }
    });
    return vectors;
}

/// Compares the windows of one size; texture is null when the adversary is not asked for.
KxCWindowSize Compare_Windows(const KxCInkMeasure& measure, const KxCTextureMeasure* texture,
                              const KxCObjectView& object, double fraction)
{
    KxCWindowSize size;
    size.Fraction = fraction;
    // For example, fraction 0.03 of an object size of 100 rounds to 3 and is raised to 4.
    size.Side = std::max(Min_Window_Side, static_cast<int>(std::lround(fraction * object.Size())));
    const KxCWindowClasses classes = Classify_Windows(object, size.Side);
    size.Object_Windows = classes.Object.size();
    size.Background_Windows = classes.Background.size();
    size.Chance_Sd = Chance_AUC_Sd(size.Object_Windows, size.Background_Windows);
    size.AUC.fill(std::numeric_limits<double>::quiet_NaN());
    size.Adversary_AUC = std::numeric_limits<double>::quiet_NaN();
    // With too few windows in either class, the counts and Chance_Sd are still reported, while
    // every AUC and the adversary's stay NaN.
    if (std::min(size.Object_Windows, size.Background_Windows) < Min_Class_Windows) return size;
    const auto on = Window_Features(measure, classes.Object), off = Window_Features(measure, classes.Background);
    for (int k = 0; k < Feature_Count; ++k) size.AUC[k] = Folded_AUC(Column(on, k), Column(off, k));
    if (texture)
        size.Adversary_AUC = Adversary_AUC(Texture_Rows(*texture, classes.Object, on),
                                           Texture_Rows(*texture, classes.Background, off));
    return size;
}

/// The largest AUC of the report's sizes, with its feature and size.
void Find_Score(KxCMeterReport& report)
{
    report.Score = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < report.Sizes.size(); ++i)
        for (int k = 0; k < Feature_Count; ++k) {
            const double auc = report.Sizes[i].AUC[k];
            // Score starts as NaN, and any comparison with NaN is false, so the first measured AUC
            // is taken. After that, only a strictly larger one replaces it, so a tie keeps the
            // earlier size and the lower feature index.
            if (std::isnan(auc) || auc <= report.Score) continue;
            report.Score = auc;
            report.Score_Feature = static_cast<KxEnumFeature>(k);
            report.Score_Size = static_cast<int>(i);
        }
}

/// The largest adversary AUC of the report's sizes, with its size.
void Find_Adversary(KxCMeterReport& report)
{
    report.Adversary = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < report.Sizes.size(); ++i) {
        const double auc = report.Sizes[i].Adversary_AUC;
        // Same rule as Find_Score: the first measured AUC replaces the NaN start, and later sizes
        // win only when strictly larger.
        if (std::isnan(auc) || auc <= report.Adversary) continue;
        report.Adversary = auc;
        report.Adversary_Size = static_cast<int>(i);
    }
}

} // namespace

bool Measure_Camouflage(const cv::Mat& picture, const cv::Mat& object, KxCMeterReport& report, std::string& error,
                        const KxCMeterOptions& options)
{
    // Both failures return before report is reset, so a false result leaves the caller's report as
    // it was.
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
    // Null when the adversary is not asked for; Compare_Windows then skips it, and Adversary stays
    // NaN.
    const std::unique_ptr<KxCTextureMeasure> texture(options.Adversary ? new KxCTextureMeasure(ink) : nullptr);
    report = KxCMeterReport();
    report.Picture = picture.size();
    report.Object = view.Box();
    for (double fraction : Window_Fractions)
        report.Sizes.push_back(Compare_Windows(measure, texture.get(), view, fraction));
    Find_Score(report);
    Find_Adversary(report);
    report.Halo = Measure_Halo(ink, view);
    report.Shape = Measure_Shape(ink, view);
    return true;
}

} // namespace OrvaneImage
