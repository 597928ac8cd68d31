#pragma once
// The object of a sample mask as a picture of the whole view, stored the way
// picture files are (top row first), to be laid beside the composed picture.
#include <array>

#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCSampleMask;

/// The viewport (x, y, width, height) as an 8-bit image, 255 on the mask's object pixels and
/// 0 elsewhere, top row first; all 0 for a mask without object image.
cv::Mat View_Object_Image(KxCSampleMask& mask, const std::array<int, 4>& viewport);

} // namespace OrvaneImage
