/*
 * Builds the sample mask for the current view in three steps: a loose rectangle from the mesh's
 * projected bounding box, the subclass's object mask, then distance images. It then answers point
 * queries against them. The inside distance image is made at once, while the distance image over
 * the whole viewport waits for the first Dist2_Image call and uses the viewport captured at
 * Create_Aux. Rectangle corner 0 is the window pixel that maps to element (0, 0).
 */
#include "sampling/KxCSampleMask.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "analysis/KxCAppMesh.h"
#include "util/KxDebug.h"
#include "render/KxCOGLProjector.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

/// Distance of every non-zero pixel to the nearest zero pixel (L2, 5 x 5 mask).
cv::Mat Distance(const cv::Mat& image)
{
    cv::Mat out;
    cv::distanceTransform(image, out, cv::DIST_L2, 5, CV_32F);
    return out;
}

} // namespace

// During construction only this class's Clear can run; the qualification makes that explicit.
KxCSampleMask::KxCSampleMask() { KxCSampleMask::Clear(); }

void KxCSampleMask::Clear()
{
    m_Rect.Clear();
    m_DepthMap.clear();
    m_Area = 0;
    m_MaskImage.Clear();
    m_DistImage.Clear();
    m_Dist2Image.Clear();
    m_Dist2_Pending = false;
    m_SilhoImage.Clear();
    m_Contour.Clear();
}

bool KxCSampleMask::Create(KxCAppMesh* mesh, int mode)
{
    const KxUtils::KxCCostScope cost("mask");
    // Order matters: Create_Aux reads the mask image and rectangle that the earlier steps leave.
    if (!Create_Rect(mesh, mode)) {
        Throw_Debug_Msg("KxCSampleMask", "Create", "Create_Rect failed");
        return false;
    }
    if (!Create_Specific(mesh, mode)) {
        Throw_Debug_Msg("KxCSampleMask", "Create", "Create_Specific failed");
        return false;
    }
    if (!Create_Aux()) {
        Throw_Debug_Msg("KxCSampleMask", "Create", "Create_Aux failed");
        return false;
    }
    return true;
}

bool KxCSampleMask::Create_Rect(KxCAppMesh* mesh, int)
{
    if (!mesh || !mesh->get_AABB()) {
        Throw_Debug_Msg("KxCSampleMask", "Create_Rect", "Invalid inputs");
        return false;
    }
    auto& projector = *KxUtils::KxCOGLProjector::InstancePtr();
    const auto& vp = projector.Viewport();
    const auto& lo3 = mesh->get_AABB()->MinPoint();
    const auto& hi3 = mesh->get_AABB()->MaxPoint();
    KxUtils::Vec2d lo(1e+06, 1e+06), hi(-1e+06, -1e+06);
    for (int i = 0; i < 8; ++i) {
        double w[3];
        // Bits 0, 1 and 2 of i pick min or max for x, y and z, which gives the eight corners of
        // the box.
        projector.Project(i & 1 ? hi3[0] : lo3[0], i & 2 ? hi3[1] : lo3[1], i & 4 ? hi3[2] : lo3[2], w);
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], w[k]);
            hi[k] = std::max(hi[k], w[k]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        const double first = vp[k], last = vp[k] + vp[k + 2] - 1;
        // Clamped to the viewport's first and last pixel, then truncated: with viewport (0, 0,
        // 640, 480), an x of -12.5 becomes 0 and 700.2 becomes 639.
        lo[k] = static_cast<int>(std::clamp(lo[k], first, last));
        hi[k] = static_cast<int>(std::clamp(hi[k], first, last));
    }
    m_Rect.Create(lo, hi);
    return is_Valid();
}

bool KxCSampleMask::Create_Aux()
{
    const KxUtils::KxCCostScope cost("mask distances");
    const cv::Mat* mask = m_MaskImage.Matrix();
    if (!mask || !is_Valid()) {
        Throw_Debug_Msg("KxCSampleMask", "Create_Aux", "Invalid mask image / bounding rectangle");
        return false;
    }
    // Everything outside the rectangle is background: without the zero frame, object pixels on
    // the rectangle's edge would measure their distance to background pixels inside it only.
    cv::Mat framed;
    cv::copyMakeBorder(*mask, framed, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    // Cropped back to the mask's size and cloned, so the stored image holds its own data rather
    // than a view into framed.
    m_DistImage.Matrix(Distance(framed)(cv::Rect(1, 1, mask->cols, mask->rows)).clone());
    m_Dist2Image.Clear();
    m_Dist2_Viewport = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    m_Dist2_Pending = true;
    return true;
}

KxCCvData* KxCSampleMask::Dist2_Image()
{
    const cv::Mat* mask = m_MaskImage.Matrix();
    if (!m_Dist2_Pending || !mask) return &m_Dist2Image;
    m_Dist2_Pending = false;
    const KxUtils::KxCCostScope cost("mask view distances");
    const auto& vp = m_Dist2_Viewport;
    // 255 marks background over the whole viewport, so distanceTransform measures each pixel's
    // distance to the object's zeros.
    cv::Mat outside(vp[3], vp[2], CV_8UC1, cv::Scalar(255));
    const cv::Rect region(static_cast<int>(m_Rect.Corners()[0][0]) - vp[0], static_cast<int>(m_Rect.Corners()[0][1]) - vp[1],
                          mask->cols, mask->rows);
    // Intersecting with the viewport image means a rectangle partly outside the viewport writes
    // only the overlap; the mask is cropped by the same offset.
    const cv::Rect inside = region & cv::Rect(0, 0, outside.cols, outside.rows);
    // Zero on the object: the distance then measures how far a pixel is from it.
    outside(inside).setTo(0, (*mask)(cv::Rect(inside.x - region.x, inside.y - region.y, inside.width, inside.height)));
    m_Dist2Image.Matrix(Distance(outside));
    return &m_Dist2Image;
}

bool KxCSampleMask::Intersect_Rect(double x, double y) const { return m_Rect.Intersect(x, y); }

bool KxCSampleMask::get_Depth(double x, double y, float& out) const
{
    if (m_DepthMap.empty()) {
        Throw_Debug_Msg("KxCSampleMask", "get_Depth", "No depth map exist");
        return false;
    }
    const int i = Pixel_Index(x, y);
    // A point outside the rectangle or past the depth vector returns false and leaves out
    // untouched.
    if (i < 0 || i >= static_cast<int>(m_DepthMap.size())) return false;
    out = m_DepthMap[i];
    return true;
}

double KxCSampleMask::Dist_to_Bdry(const KxUtils::Vec2d& p, bool local) const
{
    const cv::Mat* dist = m_DistImage.Matrix();
    if (!dist) return 0.0;
    // Truncated to short, then int: 12.7 reads pixel 12.
    int x = static_cast<short>(p[0]), y = static_cast<short>(p[1]);
    if (!local) {
        x -= static_cast<int>(m_Rect.Corners()[0][0]);
        y -= static_cast<int>(m_Rect.Corners()[0][1]);
    }
    // Outside the rectangle is outside the object.
    if (x < 0 || y < 0 || x >= dist->cols || y >= dist->rows) return 0.0;
    return dist->at<float>(y, x);
}

} // namespace OrvaneImage
