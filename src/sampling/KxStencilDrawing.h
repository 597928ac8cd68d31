#pragma once
// The GL pass of the stencil mask: the mesh drawn into the stencil and depth
// buffers in the projector's captured view, and the values it leaves read back.
#include <vector>

namespace OrvaneImage {

class KxCAppMesh;
class KxCGrid;

/// What the stencil pass leaves over a rectangle, bottom row first, packed without padding.
struct KxCStencilValues {
    std::vector<unsigned int> Stencil; ///< 1 where the mesh was drawn, 0 elsewhere
    std::vector<float> Depth;          ///< window depth; empty unless asked for
};

/// Clears depth and stencil, draws the mesh with the depth test, marking its pixels 1 in the
/// stencil (colour untouched), and reads the stencil (and, with depth set, the depth) of rect.
/// Restores the GL state it changes. Needs a current context.
KxCStencilValues Draw_Stencil(KxCAppMesh* mesh, const KxCGrid& rect, bool depth);

} // namespace OrvaneImage
