#include "composition/KxQuiltStamps.h"

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCWndGrid.h"
#include "composition/KxDecalRaster.h"
#include "image/KxOutlinePieces.h"
#include "image/KxQuilting.h"
#include "params/KxCAppParam.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

namespace OrvaneImage {

namespace {

/// Every pixel's distance to the nearest set pixel of mask (large where mask has none).
cv::Mat Distance_To(const cv::Mat& mask)
{
    cv::Mat distance;
    cv::distanceTransform(mask == 0, distance, cv::DIST_L2, cv::DIST_MASK_5);
    return distance;
}

int Pixels(double ratio, double size, int least)
{
    return ratio > 0.0 ? std::max(least, static_cast<int>(std::lround(ratio * size))) : 0;
}

} // namespace

KxCQuiltInput Quilt_Input(const cv::Mat& ink, const cv::Mat& object, const KxCQuiltParam& param, double size,
                          int patch)
{
    const cv::Mat inside = object != 0;
    const cv::Mat kept = Outline_Pieces(inside, param.Outline_Period() * size, param.Outline_Share());
    const int band = Pixels(param.Band_Ratio(), size, 1), gap = Pixels(param.Gap_Ratio(), size, 1);
    cv::Mat to_outside, to_kept = Distance_To(kept);
    cv::distanceTransform(inside, to_outside, cv::DIST_L2, cv::DIST_MASK_5);
    KxCQuiltInput in;
    in.Ink = ink.clone();
    in.Source = to_outside > band;
    in.Fixed = in.Source | (inside & (to_kept <= band)) | (ink != 0);
    if (gap > 0) {
        // The line outside a kept piece contrasts with the object beside it: paper where the
        // object's ink reaches it, ink where its paper does, so the piece always shows.
        const cv::Mat line = (to_kept <= gap) & ~inside;
        cv::Mat near_ink;
        cv::dilate((ink != 0) & inside, near_ink, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * gap + 3, 2 * gap + 3}));
        in.Ink.setTo(0, line);
        in.Ink.setTo(1, line & ~near_ink);
        in.Fixed |= line;
    }
    in.Context = inside & (to_kept > patch);
    return in;
}

void Make_Quilt_Stamps(const KxCQuilt& quilt, const std::array<int, 4>& viewport, KxCWndGCntr& windows,
                       KxCStampGCntr& stamps)
{
    using KxUtils::Vec2d;
    const int x0 = viewport[0], y0 = viewport[1];
    for (const KxCQuiltTile& t : quilt.Tiles) {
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
