#include "meter/KxHalo.h"

#include <limits>

#include "meter/KxObjectView.h"

namespace OrvaneImage {

namespace {

/// Ink fraction of the pixels whose distance to the object lies in (lo, hi]; lo < 0 takes the object.
double Ink_Share(const cv::Mat& ink, const cv::Mat& distance, double lo, double hi)
{
    const cv::Mat region = (distance > lo) & (distance <= hi);
    const int pixels = cv::countNonZero(region);
    if (pixels == 0) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(cv::countNonZero(ink & region)) / pixels;
}

} // namespace

KxCHalo Measure_Halo(const cv::Mat& ink, const KxCObjectView& object)
{
    const cv::Mat& d = object.Distance();
    const double band = Halo_Band * object.Diagonal();
    KxCHalo halo;
    halo.Inside = Ink_Share(ink, d, -1.0, 0.0);
    halo.Band = Ink_Share(ink, d, 0.0, band);
    halo.Beyond = Ink_Share(ink, d, band, std::max(band, static_cast<double>(object.Size())));
    return halo;
}

} // namespace OrvaneImage
