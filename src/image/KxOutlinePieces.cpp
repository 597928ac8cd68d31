/*
 * Marks dashed stretches along every contour of a binary object. Each contour's walk carries an
 * arc length that starts at a random phase, and a point is kept while that length modulo period
 * falls in the first share of the period.
 */
#include "image/KxOutlinePieces.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "util/KxRandom.h"

namespace OrvaneImage {

cv::Mat Outline_Pieces(const cv::Mat& object, double period, double share)
{
    cv::Mat kept(object.size(), CV_8UC1, cv::Scalar(0));
    if (share <= 0.0 || period <= 0.0) return kept;
    std::vector<std::vector<cv::Point>> contours;
    // Only the object's rectangle holds contours; offset brings them back into the picture.
    const cv::Rect box = cv::boundingRect(object != 0);
    if (box.empty()) return kept;
    cv::findContours(object(box) != 0, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE, box.tl());
    for (const auto& contour : contours) {
        double length = KxUtils::Rand_Unit() * period;
        for (std::size_t i = 0; i < contour.size(); ++i) {
            if (i > 0) length += std::hypot(contour[i].x - contour[i - 1].x, contour[i].y - contour[i - 1].y);
            // With period 10 and share 0.3, an arc of 22 gives 2 and is kept; an arc of 23 gives
            // 3, which is not below 3, so that point is dropped.
            if (std::fmod(length, period) < share * period) kept.at<unsigned char>(contour[i]) = 1;
        }
    }
    return kept;
}

} // namespace OrvaneImage
