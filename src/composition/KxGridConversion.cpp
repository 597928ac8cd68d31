/*
 * Turns a sample mask and a merged splat picture into grid data. Make_Cut_Image breaks the mask's
 * contour and keeps the short inward cut lines where they cross the silhouette band. Label_Blobs
 * flood-fills each black on-object region of the merged picture into a new decal grid appended to
 * the container. Finish_Merged then gives each decal grid its texture and flags those with a pixel
 * within Boundary_Distance of the silhouette. Grid points are stored relative to the grid's
 * corner, which is the mask rectangle's corner plus the blob's bounding box offset.
 */
#include "composition/KxGridConversion.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "image/KxCImgProc.h"
#include "composition/KxDecalRaster.h"
#include "params/KxCDecalGParam.h"
#include "sampling/KxCSampleMask.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

/// Lines from the inner points of every piece, pointing into the object.
cv::Mat Draw_Cut_Lines(const KxCCntrData& contours, const KxCBrkParam& breaker, cv::Size size)
{
    // All zero to start, so only drawn cuts are 255; the minimum with the band in Make_Cut_Image
    // relies on this.
    cv::Mat lines(size, CV_8UC1, cv::Scalar(0));
    const auto& all = contours.Contours();
    // Contours without a matching segment list are skipped, since the loop stops at the shorter of
    // the two lists.
    for (std::size_t k = 0; k < all.size() && k < contours.Segments().size(); ++k) {
        const auto& pts = all[k]->Points();
        // Cut length in pixels: for example a Dist_Ratio of 0.05 on a 400-pixel contour gives
        // 20-pixel cuts.
        const double length = breaker.Dist_Ratio() * all[k]->Length();
        for (const KxCIdxSeg* piece : contours.Segments()[k]) {
            const auto& idx = piece->Indices();
            // The first and the last point of a piece get no cut.
            for (std::size_t t = 1; t + 1 < idx.size(); ++t) {
                const auto& p = pts[idx[t]];
                const auto& q = pts[idx[t + 1]];
                // The contour runs with the object on its left, so this normal points inwards.
                const double nx = double(q[1]) - p[1], ny = double(p[0]) - q[0];
                const double norm = std::hypot(nx, ny);
                // Two equal consecutive points give no direction, so no cut is drawn from that
                // point.
                if (norm == 0.0) continue;
                const cv::Point end(static_cast<int>(p[0] + nx / norm * length),
                                    static_cast<int>(p[1] + ny / norm * length));
                cv::line(lines, cv::Point(p[0], p[1]), end, cv::Scalar(255), breaker.Line_Thick(), cv::LINE_8);
            }
        }
    }
    return lines;
}

} // namespace

double Boundary_Distance(KxCSampleMask& mask, const KxCDecalGParam& params)
{
    // For example a Bdry_Ratio of 0.02 with a 500-pixel diagonal gives 10 pixels.
    return params.Bdry_Ratio() * mask.Rectangle()->Diagonal().norm();
}

bool is_Near_Silhouette(KxCSampleMask& mask, int x, int y, double bdry)
{
    // The test is strictly below, so a position exactly bdry away is not near.
    return mask.Dist_to_Bdry(KxUtils::Vec2d(x, y), true) < bdry;
}

bool Make_Cut_Image(KxCSampleMask& mask, const KxCBrkParam& breaker, cv::Mat& cuts)
{
    // Released first so that both the false return and the early true return leave cuts empty.
    cuts.release();
    KxCImgProc& proc = *KxCImgProc::InstancePtr();
    const cv::Mat* object = mask.Mask_Image()->Image();
    proc.Compute_Curvature(object, mask.Contour());
    if (!proc.Break_Contour(mask.Contour(), &breaker)) return false;
    const cv::Mat* band = mask.Silho_Image()->Image();
    if (!object || !band || band->size() != object->size() || band->type() != CV_8UC1) return true;
    // The cut image is 0 or 255, so the minimum keeps the band's value under a cut and 0
    // everywhere else.
    cv::min(*band, Draw_Cut_Lines(*mask.Contour(), breaker, object->size()), cuts);
    return true;
}

void Label_Blobs(const cv::Mat& picture, KxCSampleMask& mask, KxCDecalGCntr& merged)
{
    const KxUtils::KxCCostScope cost("merged blobs");
    const cv::Mat& object = *mask.Mask_Image()->Image();
    const int w = picture.cols, h = picture.rows;
    const int x0 = static_cast<int>(mask.Rectangle()->Corners()[0][0]);
    const int y0 = static_cast<int>(mask.Rectangle()->Corners()[0][1]);

    // The fill mask blocks everything off the object and, as floodFill needs, a one-pixel frame.
    cv::Mat fill(h + 2, w + 2, CV_8UC1, cv::Scalar(255));
    fill(cv::Rect(1, 1, w, h)).setTo(0, object == 255);
    cv::Mat label;
    // Float labels can hold blob indices above 255, which an 8-bit image could not.
    picture.convertTo(label, CV_32F);

    std::vector<KxCDecalGrid*> blobs;
    // 4-connected fill that matches the seed value 0 with zero tolerance and marks each filled
    // pixel 255 in fill, so it is never seeded again.
    const int flags = 4 | cv::FLOODFILL_FIXED_RANGE | (255 << 8);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = picture.ptr<unsigned char>(y);
        for (int x = 0; x < w; ++x) {
            if (row[x] != 0) continue;
            // A still unmarked pixel here is black and on the object, so it starts a new blob
            // whose label is the next index.
            if (fill.at<unsigned char>(y + 1, x + 1) == 0) {
                cv::Rect f;
                cv::floodFill(label, fill, cv::Point(x, y), cv::Scalar(double(blobs.size())), &f, cv::Scalar(0),
                              cv::Scalar(0), flags);
                auto* grid = new KxCDecalGrid;
                // The grid's corner is the blob's bounding box shifted by the mask rectangle's
                // corner.
                grid->Create(KxUtils::Vec2d(f.x + x0, f.y + y0), f.width, f.height);
                // The seed is stored relative to the box: seed (5, 6) in a box at (3, 4) gives (2,
                // 2).
                grid->Points().emplace_back(short(x - f.x), short(y - f.y));
                blobs.push_back(grid);
                merged.Grids().push_back(grid);
            } else if (object.at<unsigned char>(y, x) == 255) {
                const std::size_t n = static_cast<std::size_t>(label.at<float>(y, x));
                // A label with no matching grid is skipped.
                if (n >= blobs.size()) continue;
                const auto& c = blobs[n]->Corners()[0];
                // Mapped back from picture position to grid-relative position, matching the seed's
                // offset.
                blobs[n]->Points().emplace_back(short(x + x0 - int(c[0])), short(y + y0 - int(c[1])));
            }
        }
    }
}

void Close_Seams(cv::Mat& picture)
{
    // For example 127 becomes 0, while 128 and above stay unchanged.
    picture.setTo(0, picture < 128);
}

void Finish_Merged(KxCDecalGCntr& merged, KxCSampleMask& mask, double bdry, bool whole_pixels)
{
    const int x0 = static_cast<int>(mask.Rectangle()->Corners()[0][0]);
    const int y0 = static_cast<int>(mask.Rectangle()->Corners()[0][1]);
    for (KxCGrid* g : merged.Grids()) {
        auto* grid = dynamic_cast<KxCDecalGrid*>(g);
        if (!grid) continue;
        grid->Whole_Pixels() = whole_pixels;
        Make_Texture(*grid);
        // The offset from the mask rectangle to the grid corner turns grid-relative points into
        // mask-relative positions for the test.
        const int dx = static_cast<int>(grid->Corners()[0][0]) - x0, dy = static_cast<int>(grid->Corners()[0][1]) - y0;
        // Reset first so that a grid finished again loses a stale flag; the loop stops at the
        // first near pixel.
        grid->Boundary_Flag() = false;
        for (const auto& p : grid->Points())
            if (is_Near_Silhouette(mask, p[0] + dx, p[1] + dy, bdry)) {
                grid->Boundary_Flag() = true;
                break;
            }
    }
}

} // namespace OrvaneImage
