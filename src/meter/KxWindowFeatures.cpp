/*
 * Sums the ink, its boundary and its gradient products into integral images once per picture, so
 * each window's feature sums cost four look-ups; only the blob count looks at the window's own
 * pixels.
 */
#include "meter/KxWindowFeatures.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "meter/KxInk.h"

namespace OrvaneImage {

namespace {

template <class T>
double Window_Sum(const cv::Mat& sum, const cv::Rect& r)
{
    // Integral images are one row and one column larger than the picture, so the window's far
    // corner (y + height, x + width) is a valid index.
    return static_cast<double>(sum.at<T>(r.y + r.height, r.x + r.width)) - sum.at<T>(r.y, r.x + r.width) -
           sum.at<T>(r.y + r.height, r.x) + sum.at<T>(r.y, r.x);
}

cv::Mat Integral(const cv::Mat& image, int depth)
{
    cv::Mat sum;
    cv::integral(image, sum, depth);
    return sum;
}

} // namespace

const char* Feature_Name(KxEnumFeature feature)
{
    static const char* const names[Feature_Count] = {"ink fraction", "blob count", "mean blob area", "edge density",
                                                     "orientation coherence"};
    return names[static_cast<int>(feature)];
}

const char* Feature_Key(KxEnumFeature feature)
{
    static const char* const keys[Feature_Count] = {"ink_fraction", "blob_count", "blob_area", "edge_density",
                                                    "coherence"};
    return keys[static_cast<int>(feature)];
}

KxCInkMeasure::KxCInkMeasure(const cv::Mat& ink)
    : m_Ink(ink), m_Ink_Sum(Integral(ink, CV_32S)), m_Edge_Sum(Integral(Ink_Boundary(ink), CV_32S))
{
    cv::Mat ink_f, gx, gy;
    // Sobel over the 0/1 ink as float is nonzero only where a pixel's neighbourhood holds both ink
    // and no ink, that is near ink boundaries.
    ink.convertTo(ink_f, CV_32F);
    cv::Sobel(ink_f, gx, CV_32F, 1, 0);
    cv::Sobel(ink_f, gy, CV_32F, 0, 1);
    m_Jxx = Integral(gx.mul(gx), CV_64F);
    m_Jyy = Integral(gy.mul(gy), CV_64F);
    m_Jxy = Integral(gx.mul(gy), CV_64F);
}

KxCFeatures KxCInkMeasure::Features(const cv::Rect& r) const
{
    const double area = static_cast<double>(r.area());
    const double ink = Window_Sum<int>(m_Ink_Sum, r);
    cv::Mat labels;
    // Label 0 is the background, hence the minus one; a window without ink gives 0 blobs.
    const int blobs = cv::connectedComponents(m_Ink(r), labels, 4, CV_32S) - 1;
    const double jxx = Window_Sum<double>(m_Jxx, r), jyy = Window_Sum<double>(m_Jyy, r);
    const double jxy = Window_Sum<double>(m_Jxy, r);
    const double trace = jxx + jyy;
    // Eigenvalue difference over their sum: gradients only along x give 1; jxx = jyy with jxy = 0
    // give 0.
    const double coherence = trace > 1e-9 ? std::sqrt((jxx - jyy) * (jxx - jyy) + 4.0 * jxy * jxy) / trace : 0.0;
    return {ink / area, static_cast<double>(blobs), blobs > 0 ? ink / blobs : 0.0,
            Window_Sum<int>(m_Edge_Sum, r) / area, coherence};
}

} // namespace OrvaneImage
