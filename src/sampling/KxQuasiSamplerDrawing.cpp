#include "sampling/KxQuasiSamplerDrawing.h"

#include "analysis/KxCAppMesh.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "image/KxCGrid.h"
#include "mesh/KxCRenderInfo.h"
#include "params/KxCSampleParam.h"
#include "render/KxCOGLProjector.h"
#include "render/KxCViewScope.h"
#include "render/KxReadPixels.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

/// Draws the mesh grey by importance (white = important) and reads the red channel of
/// rect, bottom row first. With shading disabled the image stays black and the mesh is
/// drawn into the depth buffer only. Either way the mesh's depth is left in the buffer.
cv::Mat Draw_Shading(KxCAppMesh* mesh, const KxCGrid& rect, const KxCImptSParam& ip)
{
    const int w = static_cast<int>(rect.Width()), h = static_cast<int>(rect.Height());
    if (!ip.Shading().Enabled()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        mesh->Render_Geometry();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return cv::Mat(h, w, CV_8UC1, cv::Scalar(0));
    }
    mesh->Request_Shade(&ip.Shading());
    mesh->Request_Importance(&ip.Silhouette(), &ip.Shading());
    KxMesh::KxCRenderInfo* info = mesh->get_RenderInfo();
    const auto color_mode = info->get_Color_Mode();
    const bool light_mode = info->get_Light_Mode();
    info->set_Color_Mode(KxMesh::KxCRenderInfo::COLOR_VERTEX);
    info->set_Light_Mode(false);
    mesh->Convert_To_Gradient(GetImportanceInv());
    mesh->Render_Geometry();
    info->set_Color_Mode(color_mode);
    info->set_Light_Mode(light_mode);
    return KxUtils::Read_Red(static_cast<int>(rect.Corners()[0][0]), static_cast<int>(rect.Corners()[0][1]), w, h);
}

} // namespace

cv::Mat Draw_Importance(KxCAppMesh* mesh, const KxCGrid& rect, const KxCImptSParam& ip)
{
    const KxUtils::KxCCostScope cost("importance draw");
    const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
    const KxOGLExt::KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    cv::Mat grey = Draw_Shading(mesh, rect, ip);
    // Inside the camera set-up, so the captured depth and matrices are the ones just drawn with.
    KxUtils::KxCOGLProjector::InstancePtr()->Init_UnProject();
    return grey;
}

} // namespace OrvaneImage
