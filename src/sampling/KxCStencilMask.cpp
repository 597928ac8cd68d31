/*
 * Builds a stencil-based sample mask. The stencil values of the loose rectangle become a binary
 * image, and its contours give a tight rectangle. The image, rectangle, stencil values and depth
 * values are then all cut down to that rectangle. Afterwards m_Rect, m_MaskImage, m_StencilMap and
 * m_DepthMap describe the same pixels, so Pixel_Index of the tight rectangle indexes both maps,
 * which get_Stencil and Intersect_Mask rely on.
 */
#include "sampling/KxCStencilMask.h"

#include <utility>

#include "analysis/KxCAppMesh.h"
#include "image/KxCImgProc.h"
#include "util/KxDebug.h"
#include "sampling/KxStencilDrawing.h"

namespace OrvaneImage {

namespace {

/// The values inside rectangle r of a row-major map `cols` values wide.
template <class T>
std::vector<T> Crop(const std::vector<T>& map, int cols, const cv::Rect& r)
{
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(r.width) * r.height);
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Row y starts at y x cols; with cols 4 and r = (1, 2, 2, 1) the values taken are indices
        // 9 and 10. r must lie inside the map.
        const auto row = map.begin() + static_cast<std::ptrdiff_t>(y) * cols;
        out.insert(out.end(), row + r.x, row + r.x + r.width);
    }
    return out;
}

} // namespace

void KxCStencilMask::Clear()
{
    KxCSampleMask::Clear();
    m_StencilMap.clear();
}

bool KxCStencilMask::Create_Specific(KxCAppMesh* mesh, int mode)
{
    if (!mesh || !is_Valid()) {
        Throw_Debug_Msg("KxCStencilMask", "Create_Specific", "Invalid inputs / bounding rectangle");
        return false;
    }
    KxCStencilValues drawn = Draw_Stencil(mesh, m_Rect, (mode & Mode_Depth) != 0);
    m_StencilMap = std::move(drawn.Stencil);

    // Object pixels of the loose rectangle, bottom row first.
    const int w = static_cast<int>(m_Rect.Width()), h = static_cast<int>(m_Rect.Height());
    cv::Mat image(h, w, CV_8UC1, cv::Scalar(0));
    std::size_t k = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c, ++k) {
            // A short read leaves the remaining pixels 0 instead of reading past the stencil
            // values.
            if (k >= m_StencilMap.size()) {
                Throw_Debug_Msg("KxCStencilMask", "Create_Specific", "Point is out of range");
                continue;
            }
            if (m_StencilMap[k] != 0) image.at<unsigned char>(r, c) = 255;
        }

    m_Contour.is_Multi() = true;
    cv::Rect tight;
    if (!KxCImgProc::InstancePtr()->Find_Bounding_Info(&image, tight, &m_Contour, 0)) {
        Throw_Debug_Msg("KxCStencilMask", "Create_Specific", "Find_Bounding_Info failed.");
        return false;
    }
    m_MaskImage.Image(image(tight).clone());

    // Image row 0 is the bottom window row, so tight.y counts up from the lower-left corner:
    // corner (100, 50) with tight offset (3, 7) gives (103, 57).
    const KxUtils::Vec2d lb = m_Rect.Corners()[0] + KxUtils::Vec2d(tight.x, tight.y);
    m_Rect.Create(lb, tight.width, tight.height);
    if (!is_Valid()) {
        Throw_Debug_Msg("KxCStencilMask", "Create_Specific", "Updated bounding rectangle is invalid");
        return false;
    }
    m_Area = static_cast<unsigned int>(cv::countNonZero(*m_MaskImage.Matrix()));
    // The tight rectangle lies inside the loose one: its values are already read.
    m_StencilMap = Crop(m_StencilMap, w, tight);
    m_DepthMap.clear();
    if (mode & Mode_Depth) m_DepthMap = Crop(drawn.Depth, w, tight);
    return true;
}

bool KxCStencilMask::get_Stencil(double x, double y, unsigned int& out) const
{
    if (m_StencilMap.empty()) {
        Throw_Debug_Msg("KxCStencilMask", "get_Stencil", "No stencil map exist");
        return false;
    }
    const int i = Pixel_Index(x, y);
    if (i < 0 || i >= static_cast<int>(m_StencilMap.size())) return false;
    out = m_StencilMap[i];
    return true;
}

bool KxCStencilMask::Intersect_Mask(double x, double y) const
{
    unsigned int s = 0;
    return get_Stencil(x, y, s) && s != 0;
}

} // namespace OrvaneImage
