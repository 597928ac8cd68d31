#pragma once
// An object's outline kept in pieces: the stretches of its silhouette that a
// picture lets show, the rest being hidden, so the shape can be found from
// fragments but is not drawn whole.
#include <opencv2/core.hpp>

namespace OrvaneImage {

/// 1 on the outline pixels of object (8-bit, non-zero = object) that lie in kept stretches, 0
/// elsewhere. Each contour, outer or inner, is walked along its length; of every period pixels
/// a stretch of share x period is kept, from a phase drawn per contour from the shared
/// generator. share 0 keeps nothing, 1 the whole outline.
cv::Mat Outline_Pieces(const cv::Mat& object, double period, double share);

} // namespace OrvaneImage
