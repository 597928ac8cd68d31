// The paint handlers of the main view and the light panel.
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemRendering.h"
#include "render/KxCOGLProjector.h"

namespace OrvaneImage {

void KxCOrvaneDriver::OGLPanel_Paint()
{
    if (Shows_Picture()) return Paint_Picture();
    // Locked parts keep the view a running generation captured.
    KxUtils::KxCOGLProjector::InstancePtr()->Init_Project();
    if (mp_AppItem) Render_Scene(mp_AppItem.get());
}

void KxCOrvaneDriver::OGLLightTrack_Load()
{
    m_LightView.Look_At(0, 0, 1, 0, 0, 0, 0, 1, 0);
    m_LightView.set_Back_Color(0.94f, 0.94f, 0.94f);
}

void KxCOrvaneDriver::OGLLightTrack_Paint()
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return;
    m_LightView.Make_Current();
    KxUtils::KxCLight& light = item->CurMeshItem()->MeshParam().Sample().Importance().Shading().Light();
    light.Update(m_LightView.Modelview_Matrix().data());
    // The sphere shows the light as the main view sees the model lit.
    light.Render(m_MainView.Modelview_Matrix().data());
    m_MainView.Make_Current();
    m_MainView.Repaint();
}

} // namespace OrvaneImage
