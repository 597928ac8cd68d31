#pragma once
// The stamps of a quilted background: each tile of a quilt (image/KxQuilting.h)
// becomes a stamp holding one splat grid of the ink it shows, and a window at
// the patch of the object it was cut from. Needs the GL context current (the
// grids get textures).
#include <array>

#include <opencv2/core.hpp>

namespace OrvaneImage {

struct KxCQuiltInput;
struct KxCQuiltTile;
class KxCQuiltParam;
class KxCStampGCntr;
class KxCWndGCntr;

/// The quilt of the view for the object's drawn ink (8-bit, 1 = ink) and its image (8-bit,
/// non-zero = object; one size, row 0 the view's bottom row), with the quilt's settings, size being the object's
/// larger side and patch the patch's side in pixels:
/// - Source: the object less a band Band_Ratio x size wide inside its silhouette;
/// - Ink: the object's ink, and a line Gap_Ratio x size wide outside the kept outline pieces
///   that contrasts with the object beside it (paper by its ink, ink by its paper);
/// - Fixed: the source, the object's ink, the band along the kept pieces and that line;
/// - Context: the object's pixels farther than a patch from the kept pieces, which the quilt
///   continues across the hidden stretches of the outline; beside the kept pieces it does not,
///   so the outline shows there.
/// The kept outline pieces (image/KxOutlinePieces.h) draw from the shared generator.
KxCQuiltInput Quilt_Input(const cv::Mat& ink, const cv::Mat& object, const KxCQuiltParam& param, double size,
                          int patch);

/// Keeps the earlier quilt's background (8-bit, 1 = ink, of the view) in the input where
/// neither the object now nor the object then (earlier_object) comes within margin pixels:
/// those pixels become filled with their ink, and the quilt renews only the rest.
void Carry_Background(KxCQuiltInput& input, const cv::Mat& earlier, const cv::Mat& earlier_object, int margin);

/// Appends to windows one window per tile (at its source patch) and to stamps one stamp per
/// tile holding the tile's ink as a grid with a texture of its own. Quilt pixel (x, y) is window
/// pixel (viewport[0] + x, viewport[1] + y): the quilt's row 0 is the view's bottom row. Tiles
/// without ink get neither.
void Make_Quilt_Stamps(const std::vector<KxCQuiltTile>& tiles, const std::array<int, 4>& viewport,
                       KxCWndGCntr& windows, KxCStampGCntr& stamps);

} // namespace OrvaneImage
