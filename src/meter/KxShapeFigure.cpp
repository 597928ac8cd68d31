#include "meter/KxShapeFigure.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "meter/KxInk.h"
#include "meter/KxObjectView.h"

namespace OrvaneImage {

namespace {

constexpr std::uint32_t kSeed = 1024;
constexpr std::size_t kMax_Points = 2000;
constexpr double kCap_Share = 0.02; // of the object's size: about one splat
constexpr int kTries = 20;

/// The silhouette: every boundary pixel of the object, holes included, thinned to kMax_Points.
std::vector<cv::Point2d> Silhouette_Points(const KxCObjectView& object)
{
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(object.Bits().clone(), contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    std::vector<cv::Point2d> all;
    for (const auto& c : contours) all.insert(all.end(), c.begin(), c.end());
    const std::size_t stride = (all.size() + kMax_Points - 1) / kMax_Points;
    std::vector<cv::Point2d> points;
    for (std::size_t i = 0; i < all.size(); i += std::max<std::size_t>(stride, 1)) points.push_back(all[i]);
    return points;
}

/// Mean capped distance at the points that fall inside the view; NaN when fewer than half do.
double Mean_Distance(const cv::Mat& distance, const std::vector<cv::Point2d>& points, double cap)
{
    double sum = 0.0;
    std::size_t inside = 0;
    for (const auto& p : points) {
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        if (x < 0 || y < 0 || x >= distance.cols || y >= distance.rows) continue;
        sum += std::min<double>(distance.at<float>(y, x), cap);
        ++inside;
    }
    return 2 * inside < points.size() ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(inside);
}

/// A number in [lo, hi) from the meter's generator; the mapping is ours, so it is the same everywhere.
double Uniform(std::mt19937& gen, double lo, double hi)
{
    return lo + (hi - lo) * (static_cast<double>(gen()) / 4294967296.0);
}

/// The points turned by a random angle about their centroid and moved to a random place where
/// their box fits the view (anywhere in the view when it cannot fit).
std::vector<cv::Point2d> Random_Placement(std::mt19937& gen, const std::vector<cv::Point2d>& points,
                                          const cv::Point2d& centroid, const cv::Size& view)
{
    const double angle = Uniform(gen, 0.0, 2.0 * M_PI), c = std::cos(angle), s = std::sin(angle);
    std::vector<cv::Point2d> turned;
    for (const auto& p : points) {
        const cv::Point2d d = p - centroid;
        turned.emplace_back(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    cv::Point2d lo = turned.front(), hi = turned.front();
    for (const auto& p : turned) {
        lo = cv::Point2d(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = cv::Point2d(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const cv::Rect2d box(lo, hi);
    // Where the box starts after the move: anywhere it fits, or its centre anywhere in the view.
    auto move = [&gen](double start, double extent, double room) {
        return room > extent ? Uniform(gen, 0.0, room - extent) - start : Uniform(gen, 0.0, room) - (start + extent / 2);
    };
    const cv::Point2d shift(move(box.x, box.width, view.width - 1), move(box.y, box.height, view.height - 1));
    for (auto& p : turned) p += shift;
    return turned;
}

} // namespace

KxCShapeFigure Measure_Shape(const cv::Mat& ink, const KxCObjectView& object)
{
    KxCShapeFigure figure;
    const std::vector<cv::Point2d> points = Silhouette_Points(object);
    if (points.empty()) return figure;
    cv::Mat distance;
    cv::distanceTransform(1 - Ink_Boundary(ink), distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    figure.Cap = std::max(2.0, kCap_Share * object.Size());
    figure.Points = static_cast<int>(points.size());
    figure.True_Distance = Mean_Distance(distance, points, figure.Cap);

    cv::Point2d centroid(0, 0);
    for (const auto& p : points) centroid += p;
    centroid *= 1.0 / static_cast<double>(points.size());
    std::mt19937 gen(kSeed);
    std::vector<double> costs;
    for (int i = 0, tries = 0; i < Shape_Placements && tries < kTries * Shape_Placements; ++tries) {
        const double cost = Mean_Distance(distance, Random_Placement(gen, points, centroid, ink.size()), figure.Cap);
        if (std::isnan(cost)) continue;
        costs.push_back(cost);
        ++i;
    }
    cv::Scalar mean, sd;
    if (!costs.empty()) cv::meanStdDev(costs, mean, sd);
    figure.Placements = static_cast<int>(costs.size());
    figure.Random_Mean = mean[0];
    figure.Random_Sd = sd[0];
    figure.Z = sd[0] > 1e-9 ? (mean[0] - figure.True_Distance) / sd[0] : 0.0;
    return figure;
}

} // namespace OrvaneImage
