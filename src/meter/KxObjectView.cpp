/*
 * Holds one view's object as a 0/1 mask with its bounding box, an integral image that counts
 * object pixels in any rectangle with four lookups, and each pixel's distance to the object.
 */
#include "meter/KxObjectView.h"

#include <opencv2/imgproc.hpp>

#include "meter/KxInk.h"

namespace OrvaneImage {

KxCObjectView::KxCObjectView(const cv::Mat& object)
    : m_Bits(Object_Bits(object)), m_Box(cv::boundingRect(m_Bits))
{
    cv::integral(m_Bits, m_Sum, CV_32S);
    cv::distanceTransform(1 - m_Bits, m_Distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
}

int KxCObjectView::Count(const cv::Rect& r) const
{
    return m_Sum.at<int>(r.y + r.height, r.x + r.width) - m_Sum.at<int>(r.y, r.x + r.width) -
           m_Sum.at<int>(r.y + r.height, r.x) + m_Sum.at<int>(r.y, r.x);
}

} // namespace OrvaneImage
