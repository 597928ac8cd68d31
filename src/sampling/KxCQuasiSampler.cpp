/*
 * Turns the importance of the visible surface into splats. The drawn shading is combined with a
 * silhouette band and an optional floor, then scaled by density into a vector that MyQuasiSampler
 * feeds to the hierarchical quasi-sampler. Each point is mapped back to window coordinates, kept
 * only on the object, unprojected and snapped to its nearest vertex. Vertex flags stop a second
 * splat from landing on the same vertex and are reset afterwards. The band is also stored in the
 * mask for later use.
 */
#include "sampling/KxCQuasiSampler.h"

#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>

#include "analysis/KxCAppMesh.h"
#include "params/KxCDecalParam.h"
#include "params/KxCSampleParam.h"
#include "util/KxDebug.h"
#include "analysis/KxCKDtree.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxCSampleMask.h"
#include "sampling/KxQuasiSamplerDrawing.h"
#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

namespace {

// Deep enough for the densest importance (255 x the default density) to need only one more level.
constexpr unsigned int kSubdivideLevel = 10;

/// 255 on the object pixels whose distance to the background is at most Ratio x the largest
/// such distance; all zero when the band is disabled.
cv::Mat Silhouette_Band(KxCSampleMask* mask, const KxCSilhoParam& sp, cv::Size size)
{
    cv::Mat band(size, CV_8UC1, cv::Scalar(0));
    const cv::Mat* object = mask->Mask_Image()->Image();
    const cv::Mat* dist = mask->Dist_Image()->Matrix();
    if (!sp.Enabled() || !object || !dist || object->size() != size || dist->size() != size) return band;
    double largest = 0.0;
    cv::minMaxLoc(*dist, nullptr, &largest);
    // Example: with a largest distance of 40 and a Ratio of 0.1, the band keeps object pixels at
    // most 4 pixels from the background.
    band.setTo(255, (*object == 255) & (*dist <= sp.Ratio() * largest));
    return band;
}

/// The importance vector: grey x density, row-major, bottom row first.
std::vector<unsigned int> Importance_Vector(const cv::Mat& grey, int density)
{
    // A negative density clamps to 0, which makes every importance zero.
    const unsigned int d = static_cast<unsigned int>(std::max(density, 0));
    std::vector<unsigned int> out(grey.total());
    std::transform(grey.datastart, grey.dataend, out.begin(), [d](unsigned char g) { return g * d; });
    return out;
}

/// The nearest vertex of p, or -1 without a KD-tree; idx and dist are the caller's scratch.
int Nearest_Vertex(const KxCAppMesh* mesh, const double p[3], std::vector<int>& idx, std::vector<double>& dist)
{
    idx.clear();
    // Asks the tree for one neighbour; without a tree idx stays empty, giving -1.
    if (mesh->get_KDTreePtr()) mesh->get_KDTreePtr()->Find(p, 1, idx, dist);
    return idx.empty() ? -1 : idx[0];
}

} // namespace

MyQuasiSampler::MyQuasiSampler(const std::vector<unsigned int>* importance, double w, double h)
    : Quasisampler(w, h), mp_Importance(importance)
{
}

unsigned int MyQuasiSampler::getImportanceAt(PelmoSampler::Point2D pt)
{
    const int rows = static_cast<int>(height), cols = static_cast<int>(width);
    // The sampler's y grows downward while row 0 is the bottom: with height 100, y 0.3 gives row
    // 99 and y 99.5 gives row 0; y 0 would give 100 and is clamped to 99.
    const int row = std::min(static_cast<int>(height - pt.y), rows - 1);
    const int col = std::min(static_cast<int>(pt.x), cols - 1);
    return (*mp_Importance)[static_cast<std::size_t>(row) * cols + col];
}

bool KxCQuasiSampler::Sample(KxCAppMesh* mesh, KxCSampleMask* mask, KxCDecalCntr* cntr, const KxCSampleParam* sparam,
                             KxCDecalParam* dparam)
{
    if (!Begin_Sample("KxCQuasiSampler", mesh, mask, cntr, sparam, dparam)) return false;
    const KxCImptSParam& ip = sparam->Importance();
    const double base = dparam->Radius_Ratio() * mesh->Avg_Edge();
    // The flags are indexed by vertex below, so they are requested again whenever their count no
    // longer matches the vertex count.
    if (mesh->Vertex_Flags().size() != mesh->n_vertices()) mesh->Request_Vertex_Flags();

    const KxCGrid& rect = *mask->Rectangle();
    if (!rect.is_Valid()) {
        Throw_Debug_Msg("KxCQuasiSampler", "Sample", "Invalid mask rectangle");
        return false;
    }
    const double x0 = rect.Corners()[0][0], y0 = rect.Corners()[0][1];
    const int H = static_cast<int>(rect.Height());
    const cv::Mat shade = Draw_Importance(mesh, rect, ip);
    const cv::Mat band = Silhouette_Band(mask, ip.Silhouette(), shade.size());
    // Each pixel takes the larger of shading and band, so the band lifts the silhouette to 255.
    cv::Mat combined = cv::max(shade, band);
    // The floor lifts the visible surface only: the mask's rectangle holds background too.
    if (ip.Floor() > 0.0) {
        const cv::Mat* object = mask->Mask_Image()->Image();
        if (object && object->size() == combined.size())
            cv::Mat(cv::max(combined, cv::Scalar(std::lround(ip.Floor() * 255.0)))).copyTo(combined, *object == 255);
    }
    mask->Silho_Image()->Clear();
    mask->Silho_Image()->Image(band);

    std::vector<PelmoSampler::Point2D> points;
    const std::vector<unsigned int> importance = Importance_Vector(combined, ip.Density());
    MyQuasiSampler sampler(&importance, rect.Width(), rect.Height());
    sampler.getSamplingPoints(points, kSubdivideLevel);

    const auto* projector = KxUtils::KxCOGLProjector::InstancePtr();
    auto& flags = mesh->Vertex_Flags();
    std::vector<int> idx;
    std::vector<double> dist;
    for (const auto& pt : points) {
        // Back to window pixels: x is offset from the left edge, and y is flipped because the
        // sampler counts down from the top.
        const double wx = x0 + pt.x, wy = y0 + (H - pt.y);
        if (!mask->Intersect(wx, wy)) continue;
        double p[3];
        projector->UnProject(wx, wy, p);
        const int v = Nearest_Vertex(mesh, p, idx, dist);
        // A vertex already claimed by an earlier point is skipped, so the first point wins.
        if (v < 0 || flags[v]) continue;
        flags[v] = 1;
        const int row = std::min(static_cast<int>(H - pt.y), H - 1);
        const double grey = combined.at<unsigned char>(row, static_cast<int>(pt.x));
        auto* decal = new KxCDecal();
        // The radius follows the pixel's grey through Imptn_Scale, times the base of Radius_Ratio
        // average edges.
        Setup_Decal(mesh, decal, v, dparam->Imptn_Scale(grey / 255.0) * base, dparam);
        decal->Point2D() = {wx, wy, projector->Depth(static_cast<int>(wx), static_cast<int>(wy))};
        cntr->Decals().push_back(decal);
    }
    // Zeroes the flag of every splat's vertex in the container, which covers each flag set in the
    // loop above.
    for (KxCDecal* d : cntr->Decals())
        if (d->VertexIdx() >= 0 && d->VertexIdx() < static_cast<int>(flags.size())) flags[d->VertexIdx()] = 0;
    dparam->set_Number(static_cast<int>(cntr->Decals().size()));
    return true;
}

} // namespace OrvaneImage
