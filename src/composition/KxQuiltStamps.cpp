#include "composition/KxQuiltStamps.h"

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCWndGrid.h"
#include "composition/KxDecalRaster.h"
#include "image/KxOutlinePieces.h"
#include "image/KxQuilting.h"
#include "params/KxCAppParam.h"
#include "util/KxCostMeter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <opencv2/imgproc.hpp>
#include <tbb/parallel_invoke.h>

namespace OrvaneImage {

namespace {

/// The distance of each pixel to the nearest set pixel of mask, worked out only within
/// reach of the set pixels (which lie near the object, not over the whole view): pixels
/// farther than reach stay beyond it.
class KxCDistanceFrom {
public:
    KxCDistanceFrom(const cv::Mat& mask, int reach) : m_Size(mask.size()), m_Reach(reach)
    {
        const cv::Rect box = cv::boundingRect(mask);
        if (box.empty()) return;
        m_Roi = (box + cv::Size(2 * reach + 2, 2 * reach + 2) - cv::Point(reach + 1, reach + 1)) &
                cv::Rect(0, 0, mask.cols, mask.rows);
        cv::distanceTransform(mask(m_Roi) == 0, m_Distance, cv::DIST_L2, cv::DIST_MASK_5);
    }

    /// 255 on the pixels within radius (at most the reach) of a set pixel, 0 elsewhere.
    cv::Mat Within(int radius) const
    {
        cv::Mat near(m_Size, CV_8UC1, cv::Scalar(0));
        if (!m_Distance.empty()) near(m_Roi).setTo(255, m_Distance <= std::min(radius, m_Reach));
        return near;
    }

private:
    cv::Size m_Size;
    int m_Reach;
    cv::Rect m_Roi;
    cv::Mat m_Distance;
};

/// 255 on the pixels within radius of a set pixel of mask, 0 elsewhere.
cv::Mat Within(const cv::Mat& mask, int radius) { return KxCDistanceFrom(mask, radius).Within(radius); }

/// 255 on the pixels of inside farther than radius from every pixel outside it.
cv::Mat Deeper_Than(const cv::Mat& inside, int radius)
{
    cv::Mat deep(inside.size(), CV_8UC1, cv::Scalar(0));
    const cv::Rect box = cv::boundingRect(inside);
    if (box.empty()) return deep;
    // One pixel around the object's rectangle is outside it, as the view's border would be.
    const cv::Rect roi = (box + cv::Size(2, 2) - cv::Point(1, 1)) & cv::Rect(0, 0, inside.cols, inside.rows);
    cv::Mat distance;
    cv::distanceTransform(inside(roi), distance, cv::DIST_L2, cv::DIST_MASK_5);
    deep(roi).setTo(255, distance > radius);
    return deep;
}

int Pixels(double ratio, double size, int least)
{
    return ratio > 0.0 ? std::max(least, static_cast<int>(std::lround(ratio * size))) : 0;
}

} // namespace

KxCQuiltInput Quilt_Input(const cv::Mat& ink, const cv::Mat& object, const KxCQuiltParam& param, double size,
                          int patch)
{
    const KxUtils::KxCCostScope cost("quilt input");
    const cv::Mat inside = object != 0;
    const cv::Mat kept = Outline_Pieces(inside, param.Outline_Period() * size, param.Outline_Share());
    const int band = Pixels(param.Band_Ratio(), size, 1), gap = Pixels(param.Gap_Ratio(), size, 1);
    KxCQuiltInput in;
    in.Ink = ink.clone();
    // The distances inside the object and those from the kept outline are independent: one
    // core each.
    std::optional<KxCDistanceFrom> from_kept;
    tbb::parallel_invoke([&] { in.Source = Deeper_Than(inside, band); },
                         [&] { from_kept.emplace(kept, std::max({band, gap, patch})); });
    in.Fixed = in.Source | (inside & from_kept->Within(band)) | (ink != 0);
    if (gap > 0) {
        // The line outside a kept piece contrasts with the object beside it: paper where the
        // object's ink reaches it, ink where its paper does, so the piece always shows.
        const cv::Mat line = from_kept->Within(gap) & ~inside;
        cv::Mat near_ink;
        cv::dilate((ink != 0) & inside, near_ink, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * gap + 3, 2 * gap + 3}));
        in.Ink.setTo(0, line);
        in.Ink.setTo(1, line & ~near_ink);
        in.Fixed |= line;
    }
    in.Context = inside & ~from_kept->Within(patch);
    return in;
}

void Carry_Background(KxCQuiltInput& input, const cv::Mat& earlier, const cv::Mat& earlier_object, int margin)
{
    const KxUtils::KxCCostScope cost("quilt carry");
    const cv::Mat near_object = Within((input.Fixed != 0) | (earlier_object != 0), margin);
    input.Filled = ~near_object;
    input.Ink.setTo(0, input.Filled);
    input.Ink.setTo(1, input.Filled & (earlier != 0));
}

void Make_Quilt_Stamps(const std::vector<KxCQuiltTile>& tiles, const std::array<int, 4>& viewport,
                       KxCWndGCntr& windows, KxCStampGCntr& stamps)
{
    const KxUtils::KxCCostScope cost("quilt stamps");
    using KxUtils::Vec2d;
    const int x0 = viewport[0], y0 = viewport[1];
    for (const KxCQuiltTile& t : tiles) {
        if (t.Ink.empty()) continue;
        const cv::Rect& r = t.Target;
        auto* window = new KxCWndGrid(Vec2d(x0 + t.Source.x, y0 + t.Source.y), r.width, r.height);
        auto* stamp = new KxCStampGrid(Vec2d(x0 + r.x, y0 + r.y), r.width, r.height);
        auto* grid = new KxCDecalGrid;
        grid->Create(Vec2d(x0 + r.x, y0 + r.y), r.width, r.height);
        grid->Points().reserve(t.Ink.size());
        for (const cv::Point& p : t.Ink) grid->Points().emplace_back(short(p.x - r.x), short(p.y - r.y));
        grid->Stamp_Flag() = true;
        grid->Whole_Pixels() = true;
        Make_Texture(*grid);
        stamp->WindowGrid(window);
        stamp->DecalGrids().push_back(grid);
        window->StampGrids().push_back(stamp);
        windows.Grids().push_back(window);
        stamps.Grids().push_back(stamp);
    }
}

} // namespace OrvaneImage
