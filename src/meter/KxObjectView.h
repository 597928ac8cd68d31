#pragma once
// The object of one view as the camouflage meter sees it: its pixels, its
// rectangle and sizes, and every pixel's distance to it.
#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCObjectView {
public:
    /// The object of an 8-bit image of the view (non-zero = object).
    explicit KxCObjectView(const cv::Mat& object);

    /// True when no pixel is object.
    bool Empty() const { return m_Box.area() == 0; }
    /// 1 on the object, 0 elsewhere.
    const cv::Mat& Bits() const { return m_Bits; }
    /// The object's bounding rectangle.
    const cv::Rect& Box() const { return m_Box; }
    /// The larger side of the rectangle, in pixels.
    int Size() const { return std::max(m_Box.width, m_Box.height); }
    /// The length of the rectangle's diagonal, in pixels.
    double Diagonal() const { return std::hypot(m_Box.width, m_Box.height); }
    /// Number of object pixels in r (which lies inside the view).
    int Count(const cv::Rect& r) const;
    /// Float distance of every pixel to the nearest object pixel; 0 on the object.
    const cv::Mat& Distance() const { return m_Distance; }

private:
    cv::Mat m_Bits;
    cv::Mat m_Sum;
    cv::Mat m_Distance;
    cv::Rect m_Box;
};

} // namespace OrvaneImage
