#pragma once
// The square windows the meter compares: the view tiled with windows of one
// side, sorted into object windows, background windows near the object, and the rest.
#include <vector>

#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCObjectView;

/// The windows of one side in their two classes.
struct KxCWindowClasses {
    std::vector<cv::Rect> Object;     ///< at least 95 % object
    std::vector<cv::Rect> Background; ///< no object pixel, centre within one object size of the object
};

/// Tiles the view from its top-left corner with whole side x side windows and sorts them.
KxCWindowClasses Classify_Windows(const KxCObjectView& object, int side);

} // namespace OrvaneImage
