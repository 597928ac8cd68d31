#pragma once
// The camouflage meter: how well a composed picture hides its object locally
// (object windows against background windows, one feature at a time and by a
// learned adversary that weighs many at once), whether a halo draws the
// outline, and whether the whole picture still shows the object's shape.
// One call measures one picture with the object image of the same view.
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "meter/KxHalo.h"
#include "meter/KxShapeFigure.h"
#include "meter/KxWindowFeatures.h"

namespace OrvaneImage {

/// Window sides as shares of the larger side of the object's rectangle.
constexpr double Window_Fractions[] = {0.03, 0.05, 0.10};

/// The local comparison at one window size.
struct KxCWindowSize {
    double Fraction = 0;                ///< the side's share of the object's size
    int Side = 0;                       ///< the side in pixels
    std::size_t Object_Windows = 0;     ///< windows at least 95 % object
    std::size_t Background_Windows = 0; ///< windows without object within one object size of it
    KxCFeatures AUC{};                  ///< folded AUC per feature; NaN with too few windows
    double Adversary_AUC = 0;           ///< the learned adversary's folded AUC; NaN with too few windows or unasked
    double Chance_Sd = 0;               ///< an AUC's spread between groups of these sizes that do not differ
};

/// Everything the meter says about one picture.
struct KxCMeterReport {
    cv::Size Picture;
    cv::Rect Object;                  ///< the object's rectangle (top row first)
    std::vector<KxCWindowSize> Sizes; ///< one per Window_Fractions entry
    double Score = 0;                 ///< the largest AUC of all features and sizes; NaN when none was measured
    KxEnumFeature Score_Feature = KxEnumFeature::Ink_Fraction; ///< the feature reaching it ...
    int Score_Size = -1;                                       ///< ... at this index of Sizes
    double Adversary = 0;             ///< the largest Adversary_AUC of the sizes; NaN when none was measured
    int Adversary_Size = -1;          ///< the index of Sizes reaching it
    KxCHalo Halo;
    KxCShapeFigure Shape;
};

/// Fewest windows a class needs at a size before its AUCs are taken.
constexpr std::size_t Min_Class_Windows = 8;
/// Smallest window side measured, in pixels.
constexpr int Min_Window_Side = 4;

/// What the meter measures.
struct KxCMeterOptions {
    /// Train the learned adversary (most of the meter's time); without it Adversary stays NaN.
    bool Adversary = true;
};

/// Measures picture (8-bit grey or BGR, top row first) against object, the object image of
/// the same view (8-bit, non-zero = object, same size). False with error when the sizes differ
/// or the object image holds no object.
bool Measure_Camouflage(const cv::Mat& picture, const cv::Mat& object, KxCMeterReport& report, std::string& error,
                        const KxCMeterOptions& options = {});

} // namespace OrvaneImage
