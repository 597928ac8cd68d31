#pragma once
// Does the whole picture still show the object? The object's true silhouette
// is compared with the ink boundaries of the picture, against the same
// silhouette turned and moved at random over the view.
#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCObjectView;

/// How much closer the true silhouette lies to ink boundaries than random placements of it.
struct KxCShapeFigure {
    double Z = 0;             ///< (Random_Mean - True_Distance) / Random_Sd; 0 when the placements agree
    double True_Distance = 0; ///< mean distance (pixels, capped) from the silhouette to the nearest ink boundary
    double Random_Mean = 0;   ///< the same over the random placements: their mean ...
    double Random_Sd = 0;     ///< ... and standard deviation
    double Cap = 0;           ///< the cap on one point's distance, in pixels
    int Placements = 0;       ///< random placements measured
    int Points = 0;           ///< silhouette points measured
};

/// Random placements of the silhouette, drawn from a generator of the meter's own with a
/// fixed seed, so the figure is the same on every machine and the pictures' generator is untouched.
constexpr int Shape_Placements = 200;

/// The shape figure of an ink image (8-bit, 1 = ink) for the object of the same view.
KxCShapeFigure Measure_Shape(const cv::Mat& ink, const KxCObjectView& object);

} // namespace OrvaneImage
