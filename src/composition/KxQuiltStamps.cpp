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

/// A disc of the given radius in pixels as a structuring element (a single pixel for 0).
cv::Mat Disc(int radius)
{
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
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
    const cv::Mat kept = Outline_Pieces(inside, param.Outline_Period() * size, param.Outline_Share()) != 0;
    const int band = Pixels(param.Band_Ratio(), size, 1), gap = Pixels(param.Gap_Ratio(), size, 1);
    KxCQuiltInput in;
    in.Ink = ink;
    cv::erode(inside, in.Source, Disc(band));
    cv::Mat near_kept, line, beside_kept;
    cv::dilate(kept, near_kept, Disc(band));
    cv::dilate(kept, line, Disc(gap));
    cv::dilate(kept, beside_kept, Disc(patch));
    in.Fixed = in.Source | (inside & near_kept) | (ink != 0);
    if (gap > 0) in.Fixed |= line & ~inside;
    in.Context = inside & ~beside_kept;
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
