// The picture the main view shows: kept with the view it was made in, drawn
// there at its own size and shown scaled to fit the view, told out of date
// when the camera, the light or a generation parameter has changed since.
#include <algorithm>

#include "gl/KxCFrameBuffer.h"
#include "gl/KxOGL.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemRendering.h"
#include "render/KxCOGLProjector.h"

namespace OrvaneImage {

namespace {

// Around a picture smaller than the view: a grey that no picture's white or black is taken for.
constexpr float kSurround = 0.62f;

/// The editable values of object, described by desc, as "path=value" lines. Read-only values
/// are left out: one of them draws random numbers when read.
void Editable_Values(const KxCClassDesc& desc, void* object, const std::string& prefix, std::string& out)
{
    for (const KxCPropDesc& p : desc.Props) {
        if (p.Child) Editable_Values(*p.Child, p.Object(object), prefix + p.Name + ".", out);
        else if (!p.Read_Only) out += prefix + p.Name + "=" + p.Get(object) + "\n";
    }
}

/// Makes the projector hold a picture's view for the life of the object, locked; then the view
/// it held before, as it was.
class KxCProjectorScope {
public:
    KxCProjectorScope(const std::array<int, 4>& viewport, const std::array<double, 16>& projection,
                      const std::array<double, 16>& modelview)
        : m_Projector(*KxUtils::KxCOGLProjector::InstancePtr()), m_Viewport(m_Projector.Viewport()),
          m_Projection(m_Projector.ProjectionMatrix()), m_Modelview(m_Projector.ModelviewMatrix()),
          m_Project_Locked(m_Projector.Project_Locked()), m_View_Locked(m_Projector.View_Locked())
    {
        m_Projector.Viewport() = viewport;
        m_Projector.ProjectionMatrix() = projection;
        m_Projector.ModelviewMatrix() = modelview;
        m_Projector.Project_Locked() = m_Projector.View_Locked() = true;
    }
    ~KxCProjectorScope()
    {
        m_Projector.Viewport() = m_Viewport;
        m_Projector.ProjectionMatrix() = m_Projection;
        m_Projector.ModelviewMatrix() = m_Modelview;
        m_Projector.Project_Locked() = m_Project_Locked;
        m_Projector.View_Locked() = m_View_Locked;
    }
    KxCProjectorScope(const KxCProjectorScope&) = delete;
    KxCProjectorScope& operator=(const KxCProjectorScope&) = delete;

private:
    KxUtils::KxCOGLProjector& m_Projector;
    std::array<int, 4> m_Viewport;
    std::array<double, 16> m_Projection;
    std::array<double, 16> m_Modelview;
    bool m_Project_Locked;
    bool m_View_Locked;
};

} // namespace

std::string KxCOrvaneDriver::Generation_Settings() const
{
    std::string out;
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return out;
    Editable_Values(Describe<KxCMeshParam>(), &item->CurMeshItem()->MeshParam(), "MeshParam.", out);
    Editable_Values(Describe<KxCAppParam>(), &item->AppParam(), "AppParam.", out);
    return out;
}

void KxCOrvaneDriver::Keep_Picture(int frame)
{
    auto& projector = *KxUtils::KxCOGLProjector::InstancePtr();
    m_Picture = KxCPicture{projector.Viewport(),
                           projector.ProjectionMatrix(),
                           projector.ModelviewMatrix(),
                           frame,
                           m_MainView.Modelview_Matrix(),
                           m_MainView.Camera().Zoom,
                           m_LightView.Modelview_Matrix(),
                           Generation_Settings()};
    m_Show_Picture = true;
}

bool KxCOrvaneDriver::Has_Picture() const
{
    if (!m_Picture || !mp_AppItem || !mp_AppItem->CurMeshItem()) return false;
    return m_Picture->Frame < 0 || mp_AppItem->CurMeshItem()->Mesh()->Frame_Idx() == m_Picture->Frame;
}

std::array<int, 2> KxCOrvaneDriver::Picture_Size() const
{
    if (!m_Picture) return {0, 0};
    return {m_Picture->Viewport[2], m_Picture->Viewport[3]};
}

bool KxCOrvaneDriver::Shows_Picture() const
{
    return m_Show_Picture && Has_Picture() && mp_AppItem->AppProp().Orvane_Mode() != KxEnumOrvaneMode::Scene;
}

void KxCOrvaneDriver::Show_Picture(bool on)
{
    m_Show_Picture = on;
    KxCAppItem* item = mp_AppItem.get();
    if (!on || !item || item->AppProp().Orvane_Mode() != KxEnumOrvaneMode::Scene) return;
    item->AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    if (item->AppProp().App_Mode() == KxEnumAppMode::Orvane_Video) m_OVParam.set_Render_Mode(KxEnumOrvaneMode::Orvane);
    else m_OIParam.set_Render_Mode(KxEnumOrvaneMode::Orvane);
}

bool KxCOrvaneDriver::Picture_Out_Of_Date() const
{
    if (!Has_Picture()) return false;
    return m_MainView.Modelview_Matrix().m != m_Picture->Camera.m || m_MainView.Camera().Zoom != m_Picture->Zoom ||
           m_LightView.Modelview_Matrix().m != m_Picture->Light.m || Generation_Settings() != m_Picture->Settings;
}

void KxCOrvaneDriver::Paint_Picture()
{
    const KxCPicture& picture = *m_Picture;
    const KxCProjectorScope view(picture.Viewport, picture.Projection, picture.Modelview);
    const int w = picture.Viewport[0] + picture.Viewport[2], h = picture.Viewport[1] + picture.Viewport[3];
    // Shrunk to fit the view, never enlarged, and centred.
    const double scale = std::min({1.0, double(m_MainView.Width()) / w, double(m_MainView.Height()) / h});
    const int shown_w = std::max(1, int(w * scale + 0.5)), shown_h = std::max(1, int(h * scale + 0.5));
    glClearColor(kSurround, kSurround, kSurround, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const KxOGLExt::KxCFrameBuffer buffer(w, h);
    const KxOGLExt::KxCFrameBufferScope bound(buffer);
    if (!buffer.is_Complete()) return;
    Draw_On_White(mp_AppItem.get(), mp_AppItem->AppProp().Orvane_Mode());
    buffer.Blit_To(bound.Before(), (m_MainView.Width() - shown_w) / 2, (m_MainView.Height() - shown_h) / 2, shown_w,
                   shown_h);
}

bool KxCOrvaneDriver::Save_Shown(KxCAppItem* item, const std::string& file, std::string* written)
{
    if (!item || item != mp_AppItem.get() || !Shows_Picture())
        return Save_Image(item, file, KxEnumOrvaneMode::Scene, written);
    const KxCProjectorScope view(m_Picture->Viewport, m_Picture->Projection, m_Picture->Modelview);
    return Save_Image(item, file, item->AppProp().Orvane_Mode(), written);
}

} // namespace OrvaneImage
