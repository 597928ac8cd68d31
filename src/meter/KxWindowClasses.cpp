/*
 * Sorts the view's whole side x side tiles into object and background windows using the object's
 * pixel count and its distance map.
 */
#include "meter/KxWindowClasses.h"

#include "meter/KxObjectView.h"

namespace OrvaneImage {

namespace {

constexpr double kObject_Share = 0.95;

} // namespace

KxCWindowClasses Classify_Windows(const KxCObjectView& object, int side)
{
    KxCWindowClasses classes;
    const cv::Mat& distance = object.Distance();
    const double area = static_cast<double>(side) * side;
    // Only whole tiles are taken: 100 rows with side 32 give y = 0, 32 and 64.
    for (int y = 0; y + side <= distance.rows; y += side)
        for (int x = 0; x + side <= distance.cols; x += side) {
            const cv::Rect window(x, y, side, side);
            const int count = object.Count(window);
            // With side 10 a tile needs 95 object pixels; an empty tile counts as background only
            // when the distance at its centre is at most Size().
            if (count >= kObject_Share * area)
                classes.Object.push_back(window);
            else if (count == 0 && distance.at<float>(y + side / 2, x + side / 2) <= object.Size())
                classes.Background.push_back(window);
        }
    return classes;
}

} // namespace OrvaneImage
