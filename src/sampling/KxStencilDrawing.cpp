/*
 * Renders the mesh into the stencil buffer in the captured view and reads the values back over a
 * window rectangle. The view and GL state scopes end when Draw_Mesh_Stencil returns, before
 * anything is read, while the buffer contents remain.
 */
#include "sampling/KxStencilDrawing.h"

#include "analysis/KxCAppMesh.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "image/KxCGrid.h"
#include "render/KxCViewScope.h"
#include "render/KxReadPixels.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

/// Reads a rectangle of the current read buffer, bottom row first, packed without padding.
template <class T>
std::vector<T> Read_Pixels(const KxCGrid& rect, GLenum format, GLenum type)
{
    return KxUtils::Read_Pixels<T>(static_cast<int>(rect.Corners()[0][0]), static_cast<int>(rect.Corners()[0][1]),
                                   static_cast<int>(rect.Width()), static_cast<int>(rect.Height()), format, type);
}

void Draw_Mesh_Stencil(KxCAppMesh* mesh)
{
    const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
    const KxOGLExt::KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Colour is not cleared; with the colour mask off it is not written either.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Replacing on every outcome, depth failure included, writes 1 under each drawn fragment,
    // hidden ones too, so the stencil covers the whole projected mesh.
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    mesh->Render_Geometry();
}

} // namespace

KxCStencilValues Draw_Stencil(KxCAppMesh* mesh, const KxCGrid& rect, bool depth)
{
    const KxUtils::KxCCostScope cost("mask draw");
    Draw_Mesh_Stencil(mesh);
    KxCStencilValues out;
    out.Stencil = Read_Pixels<unsigned int>(rect, GL_STENCIL_INDEX, GL_UNSIGNED_INT);
    if (depth) out.Depth = Read_Pixels<float>(rect, GL_DEPTH_COMPONENT, GL_FLOAT);
    return out;
}

} // namespace OrvaneImage
