#pragma once
// The halo: how much ink the picture holds on the object, in a band just
// outside it, and farther out. A lighter band than what lies beyond draws the outline.
#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCObjectView;

/// Ink fractions (0 .. 1; NaN for a region without pixels) of three regions of the view.
struct KxCHalo {
    double Inside = 0; ///< the object's pixels
    double Band = 0;   ///< outside, within 10 % of the object's diagonal
    double Beyond = 0; ///< farther out, within one object size (its rectangle's larger side)
    /// Beyond - Band: positive when the band is lighter than the background beyond it.
    double Contrast() const { return Beyond - Band; }
};

/// Share of the band's width in the object's diagonal.
constexpr double Halo_Band = 0.10;

/// The halo of an ink image (8-bit, 1 = ink) around the object.
KxCHalo Measure_Halo(const cv::Mat& ink, const KxCObjectView& object);

} // namespace OrvaneImage
