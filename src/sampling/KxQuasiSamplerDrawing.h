#pragma once
// The GL pass of the quasi-sampler: the mesh drawn in the projector's captured
// view with its importance as grey levels, read back over the mask rectangle,
// and the drawn depth and camera handed to the projector for unprojecting.
#include <opencv2/core.hpp>

namespace OrvaneImage {

class KxCAppMesh;
class KxCGrid;
class KxCImptSParam;

/// Clears colour (black) and depth, draws the mesh grey by importance (white = important)
/// with the depth test, reads the red channel of rect (valid), bottom row first, and lets the
/// projector read the view's depth and matrices (Init_UnProject). With shading disabled the
/// mesh goes into the depth buffer only and the image is black. Restores the GL state it
/// changes. Needs a current context.
cv::Mat Draw_Importance(KxCAppMesh* mesh, const KxCGrid& rect, const KxCImptSParam& ip);

} // namespace OrvaneImage
