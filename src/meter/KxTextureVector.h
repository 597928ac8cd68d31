#pragma once
// Many numbers of a window's ink at once, for a classifier to combine: the five
// single features and the blob sizes' spread, the stroke width of ink and of
// paper, the boundaries' orientations, local binary patterns at two radii and
// the window's spectrum. The per-pixel maps are made once per picture, so a
// window costs one pass over its pixels, one blob labelling and one small Fourier transform.
#include <iterator>

#include <opencv2/core.hpp>

#include "meter/KxWindowFeatures.h"

namespace OrvaneImage {

/// Upper edges (pixels) of the bins of distances to the other colour; the last bin takes the rest.
constexpr float Depth_Bin_Edges[] = {2, 3, 4, 6};
constexpr int Depth_Bins = static_cast<int>(std::size(Depth_Bin_Edges)) + 1;
/// Bins of the boundary orientation histogram (over half a turn: a boundary has no sign).
constexpr int Orientation_Bins = 8;
/// Bins of one local binary pattern histogram: the number of ink samples among a pixel's 8
/// when they form one arc (0 .. 8) or "not one arc" (9), for a paper and for an ink centre.
constexpr int Pattern_Bins = 20;
/// Radii (pixels) of the two local binary patterns: 8 samples in the compass directions,
/// this far along each axis.
constexpr int Pattern_Radii[] = {1, 2};
/// Upper edges of the spectrum's bands in cycles per pixel; the last band takes the rest.
constexpr double Spectrum_Band_Edges[] = {1.0 / 16, 1.0 / 8, 1.0 / 4};
constexpr int Spectrum_Bands = static_cast<int>(std::size(Spectrum_Band_Edges)) + 1;

/// The vector's layout: the five single features (in KxEnumFeature order), the spread of
/// blob areas, the stroke widths of ink and of paper, the orientation histogram, both
/// patterns, the spectrum.
constexpr int Texture_Length =
    Feature_Count + 1 + 2 * (3 + Depth_Bins) + Orientation_Bins + 2 * Pattern_Bins + Spectrum_Bands;

/// A picture's ink prepared for measuring the texture vectors of any number of windows.
class KxCTextureMeasure {
public:
    /// Prepares the ink image (8-bit, 1 = ink) of a picture.
    explicit KxCTextureMeasure(const cv::Mat& ink);

    /// Writes the Texture_Length numbers of window r (inside the picture) to out:
    /// - single, the window's five features (KxCInkMeasure::Features);
    /// - the standard deviation of the 4-connected blob areas within r (pixels; 0 without blobs);
    /// - for ink and then for paper: its pixels per ink boundary pixel (0 without boundary), the
    ///   mean and largest distance of its pixels to the other colour (pixels, measured over
    ///   the whole picture) and the shares of its pixels in the distance bins (0 without such
    ///   pixels): the widths of strokes and of gaps;
    /// - the boundaries' gradient orientation histogram, weighted by gradient strength, as
    ///   shares of the window's total (all 0 without boundary);
    /// - per radius the rotation-invariant pattern histogram as shares of the window's pixels;
    /// - the shares of the window's spectral energy (mean removed) in the bands (0 when flat).
    void Vector(const cv::Rect& r, const KxCFeatures& single, float* out) const;

private:
    cv::Mat m_Ink;
    cv::Mat m_Ink_Depth, m_Paper_Depth; // distance to the other colour (float)
    cv::Mat m_Orientation;              // orientation bin (8-bit)
    cv::Mat m_Strength;                 // gradient strength (float)
    cv::Mat m_Patterns[2];              // pattern bin per radius (8-bit)
};

} // namespace OrvaneImage
