/*
 * Captures the GL viewport and matrices into this singleton so that later projections use them,
 * not the GL state current when they run. Init_UnProject also reads the depth buffer, which Depth
 * and the three-argument UnProject need, so it must run before them.
 */
#include "render/KxCOGLProjector.h"

#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "util/KxCostMeter.h"

namespace KxUtils {

void KxCOGLProjector::Init_Project()
{
    if (!m_Project_Locked) {
        glGetIntegerv(GL_VIEWPORT, m_Viewport.data());
        glGetDoublev(GL_PROJECTION_MATRIX, m_Projection.data());
    }
    if (!m_View_Locked) glGetDoublev(GL_MODELVIEW_MATRIX, m_Modelview.data());
}

void KxCOGLProjector::Init_UnProject()
{
    Init_Project();
    const int w = m_Viewport[2], h = m_Viewport[3];
    // Negative sizes count as 0, so an empty viewport leaves no depth and skips the read.
    m_Depth.assign(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0), 0.0f);
    if (m_Depth.empty()) return;
    const KxCCostScope cost("GL read-back");
    // Restores the client pixel-store settings that the alignment change below alters.
    const KxOGLExt::KxCGLStateScope pack(0, GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(m_Viewport[0], m_Viewport[1], w, h, GL_DEPTH_COMPONENT, GL_FLOAT, m_Depth.data());
}

float KxCOGLProjector::Depth(int x, int y) const
{
    if (m_Depth.empty()) return 0.0f;
    // Row-major and bottom row first: with viewport (10, 20, 100, h), pixel (15, 22) reads index
    // (22 - 20) * 100 + (15 - 10) = 205.
    const std::size_t i = static_cast<std::size_t>(y - m_Viewport[1]) * static_cast<std::size_t>(m_Viewport[2]) +
                          static_cast<std::size_t>(x - m_Viewport[0]);
    return m_Depth[i];
}

void KxCOGLProjector::Project(double x, double y, double z, double out[3]) const
{
    Project(x, y, z, &out[0], &out[1], &out[2]);
}

void KxCOGLProjector::Project(double x, double y, double z, double* wx, double* wy, double* wz) const
{
    gluProject(x, y, z, m_Modelview.data(), m_Projection.data(), m_Viewport.data(), wx, wy, wz);
}

void KxCOGLProjector::UnProject(double wx, double wy, double out[3]) const
{
    // Truncates the window coordinates to a pixel to look up its captured depth.
    UnProject(wx, wy, Depth(static_cast<int>(wx), static_cast<int>(wy)), out);
}

void KxCOGLProjector::UnProject(double wx, double wy, double wz, double out[3]) const
{
    UnProject(wx, wy, wz, &out[0], &out[1], &out[2]);
}

void KxCOGLProjector::UnProject(double wx, double wy, double wz, double* x, double* y, double* z) const
{
    gluUnProject(wx, wy, wz, m_Modelview.data(), m_Projection.data(), m_Viewport.data(), x, y, z);
}

} // namespace KxUtils
