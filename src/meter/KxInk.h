#pragma once
// What the camouflage meter calls ink in a composed picture, and the ink's
// boundary: one definition shared by the local windows, the halo and the shape figure.
#include <opencv2/core.hpp>

namespace OrvaneImage {

/// The ink of a picture (8-bit grey or BGR): 1 where the grey value is below the
/// middle (128), so anti-aliased edge pixels fall to the nearer of black and white; else 0.
cv::Mat Ink_Image(const cv::Mat& picture);

/// The boundary of an ink image: 1 on ink pixels with a non-ink 4-neighbour inside
/// the picture (the picture's own border is not a boundary); else 0.
cv::Mat Ink_Boundary(const cv::Mat& ink);

/// The object image (8-bit, any non-zero value) as 1 on the object and 0 elsewhere.
cv::Mat Object_Bits(const cv::Mat& object);

} // namespace OrvaneImage
