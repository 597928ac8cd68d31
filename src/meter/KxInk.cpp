#include "meter/KxInk.h"

#include <opencv2/imgproc.hpp>

namespace OrvaneImage {

cv::Mat Ink_Image(const cv::Mat& picture)
{
    cv::Mat grey = picture;
    if (picture.channels() == 3) cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::Mat ink;
    cv::threshold(grey, ink, 127, 1, cv::THRESH_BINARY_INV);
    return ink;
}

cv::Mat Ink_Boundary(const cv::Mat& ink)
{
    // Erosion leaves the picture's border alone (its default border value is neutral).
    cv::Mat eroded;
    cv::erode(ink, eroded, cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3)));
    return ink - eroded;
}

cv::Mat Object_Bits(const cv::Mat& object)
{
    cv::Mat bits;
    cv::threshold(object, bits, 0, 1, cv::THRESH_BINARY);
    return bits;
}

} // namespace OrvaneImage
