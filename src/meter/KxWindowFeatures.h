#pragma once
// The five numbers the meter measures in a window of a picture's ink: how much
// ink, in how many blobs of what size, how much boundary, and how aligned it is.
#include <array>

#include <opencv2/core.hpp>

namespace OrvaneImage {

enum class KxEnumFeature { Ink_Fraction, Blob_Count, Blob_Area, Edge_Density, Coherence };
constexpr int Feature_Count = 5;
using KxCFeatures = std::array<double, Feature_Count>;

/// The feature's name in words ("edge density").
const char* Feature_Name(KxEnumFeature feature);
/// The feature's key in the JSON report ("edge_density").
const char* Feature_Key(KxEnumFeature feature);

/// A picture's ink prepared for measuring any number of windows: sums over a window
/// cost four look-ups; only the blobs are counted in the window itself.
class KxCInkMeasure {
public:
    /// Prepares the ink image (8-bit, 1 = ink) of a picture.
    explicit KxCInkMeasure(const cv::Mat& ink);

    /// The features of the window r (inside the picture): ink pixels per pixel; 4-connected
    /// blobs of ink within r; ink pixels per blob (0 without a blob); ink boundary pixels
    /// per pixel; the coherence (l1 - l2) / (l1 + l2) of the structure tensor of the ink's
    /// gradients summed over r (0 without boundary: 1 when all boundaries run one way).
    KxCFeatures Features(const cv::Rect& r) const;

private:
    cv::Mat m_Ink;
    cv::Mat m_Ink_Sum, m_Edge_Sum; // integral images (int)
    cv::Mat m_Jxx, m_Jyy, m_Jxy;   // integral images of the gradient products (double)
};

} // namespace OrvaneImage
