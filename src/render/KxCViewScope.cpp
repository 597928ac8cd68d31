/*
 * Sets the viewport to the captured one and pushes both matrix stacks, loading either the captured
 * projection and model-view or a pixel-unit orthographic view. The destructor pops both and leaves
 * model-view mode current.
 */
#include "render/KxCViewScope.h"

#include "gl/KxOGL.h"
#include "render/KxCOGLProjector.h"

namespace KxUtils {

KxCViewScope::KxCViewScope(KxEnumView view)
{
    auto& projector = *KxCOGLProjector::InstancePtr();
    const auto& vp = projector.Viewport();
    glViewport(vp[0], vp[1], vp[2], vp[3]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Other views map one unit to one pixel, with the origin at the viewport's bottom-left corner
    // and an identity model-view.
    if (view == KxEnumView::Captured) glLoadMatrixd(projector.ProjectionMatrix().data());
    else gluOrtho2D(0.0, vp[2], 0.0, vp[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (view == KxEnumView::Captured) glLoadMatrixd(projector.ModelviewMatrix().data());
}

KxCViewScope::~KxCViewScope()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace KxUtils
