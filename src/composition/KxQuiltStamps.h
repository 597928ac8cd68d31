#pragma once
// The stamps of a quilted background: each tile of a quilt (image/KxQuilting.h)
// becomes a stamp holding one splat grid of the ink it shows, and a window at
// the patch of the object it was cut from. Needs the GL context current (the
// grids get textures).
#include <array>

#include <opencv2/core.hpp>

namespace OrvaneImage {

struct KxCQuilt;
class KxCQuiltParam;
class KxCStampGCntr;
class KxCWndGCntr;

/// Where a quilt of the view takes its patches from and what it leaves as it is (8-bit, 1 = in).
struct KxCQuiltRegions {
    cv::Mat Source; ///< the object less a band Band_Ratio x size wide inside its silhouette
    cv::Mat Fixed;  ///< the source, the object's ink, the band along the outline pieces kept
                    ///< and a line of paper Gap_Ratio x size wide outside those pieces
};

/// The regions for the object's drawn ink and its image (8-bit, non-zero = object; one size,
/// row 0 the view's bottom row) with the quilt's settings, size being the object's larger side
/// in pixels. The kept outline pieces (image/KxOutlinePieces.h) draw from the shared generator.
KxCQuiltRegions Quilt_Regions(const cv::Mat& ink, const cv::Mat& object, const KxCQuiltParam& param, double size);

/// Appends to windows one window per tile of quilt (at its source patch) and to stamps one
/// stamp per tile holding the tile's ink as a grid with a texture of its own. Quilt pixel
/// (x, y) is window pixel (viewport[0] + x, viewport[1] + y): the quilt's row 0 is the view's
/// bottom row. Tiles without ink get neither.
void Make_Quilt_Stamps(const KxCQuilt& quilt, const std::array<int, 4>& viewport, KxCWndGCntr& windows,
                       KxCStampGCntr& stamps);

} // namespace OrvaneImage
