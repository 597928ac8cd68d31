#pragma once
// How the grid containers draw (their Render members are defined in
// KxGridDrawing.cpp) and the GL state they draw in. Each set-up saves the
// state it changes and draws in window pixels of the projector's viewport
// (pixel (x, y) at window position (x, y)); the destructor restores the
// attributes and both matrices. The viewport itself is left set. A grid's
// transform is given both as a model-view product for drawing and as a point
// mapping for code that needs to know where a drawn grid ends up.
#include "util/KxMath.h"
#include "gl/KxCGLStateScope.h"
#include "render/KxCViewScope.h"

namespace OrvaneImage {

class KxCGrid;

/// Textured, unlit quads in white (texture environment replace), drawn where the filtered
/// texture is at least half opaque: the texels show as they are, without blending.
class KxCTextureSetup {
public:
    KxCTextureSetup();
    KxCTextureSetup(const KxCTextureSetup&) = delete;
    KxCTextureSetup& operator=(const KxCTextureSetup&) = delete;

private:
    KxUtils::KxCViewScope m_View{KxUtils::KxCViewScope::KxEnumView::Pixels};
    KxOGLExt::KxCGLStateScope m_State;
};

/// Unlit line outlines of both faces in the given colour, without depth test or culling.
class KxCOutlineSetup {
public:
    KxCOutlineSetup(float r, float g, float b);
    KxCOutlineSetup(const KxCOutlineSetup&) = delete;
    KxCOutlineSetup& operator=(const KxCOutlineSetup&) = delete;

private:
    KxUtils::KxCViewScope m_View{KxUtils::KxCViewScope::KxEnumView::Pixels};
    KxOGLExt::KxCGLStateScope m_State;
};

/// Multiplies the model-view matrix by the grid's transform: a vertex v lands
/// at c + move + R(angle) (v - c), c the grid's centre. The caller pushes and pops.
void Apply_XForm(const KxCGrid& grid);

/// Where the grid's transform takes the window point v: c + move + R(angle) (v - c),
/// the place Apply_XForm draws it at. Pure arithmetic, no GL.
KxUtils::Vec2d XForm_Point(const KxCGrid& grid, const KxUtils::Vec2d& v);

} // namespace OrvaneImage
