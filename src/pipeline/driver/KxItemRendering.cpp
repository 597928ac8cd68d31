/*
 * Renders an application item in each of its modes and draws those modes off-screen. Render_Mode
 * picks the Develop, Orvane or Scene drawing, Draw_On_White clears to white in the captured view
 * before it, and Draw_Picture puts that into a frame buffer of the viewport's size and reads it
 * back. Render_Orvane masks the stamps with an object stencil unless every stamp layer is exact or
 * the item is see-through. Each layer's display properties are set from the current parameters
 * just before it draws, and those settings stay in the item afterwards.
 */
#include "pipeline/driver/KxItemRendering.h"

#include <algorithm>
#include <optional>

#include "gl/KxCFrameBuffer.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "render/KxCOGLProjector.h"
#include "render/KxCViewScope.h"
#include "render/KxReadPixels.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

const double* Modelview() { return KxUtils::KxCOGLProjector::InstancePtr()->ModelviewMatrix().data(); }

// With three layers and Layer 7, the clamp stores 2 and only layers[2] draws. The empty check
// keeps the setting as it is, since a count of zero would clamp any layer to -1, which means all.
template <class Cntr, class Prop>
void Render_Layers(std::vector<Cntr*>& layers, Prop& prop)
{
    if (layers.empty()) return;
    const int layer = Layer_To_Draw(prop, layers.size());
    if (layer == -1)
        for (Cntr* c : layers) c->Render(&prop);
    else
        layers[layer]->Render(&prop);
}

// The perturbation switches of the stamp-grid parameters are copied into the display properties,
// so the drawing follows the parameters as they are now.
void Render_Stamp_Layers(KxCAppItem& item)
{
    KxCStampGCntrProp& prop = item.AppProp().StampGrid_Cntr();
    prop.set_Perturb(item.AppParam().StampGrid().Perturb_SG().Enabled());
    prop.set_Perturb_DG(item.AppParam().StampGrid().Perturb_DG().Enabled());
    Render_Layers(item.StampGridCntrs(), prop);
}

// Marks the objects' pixels in the stencil and leaves the stencil test passing only
// elsewhere, for the life of the object.
class KxCObjectStencil {
public:
    // The state scope is the only member, so it is built before the body changes anything and puts
    // back the colour, stencil, depth and lighting state when the object goes.
    explicit KxCObjectStencil(KxCAppItem& item)
        : m_State(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT)
    {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glEnable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        // All three operations replace, so every fragment of the meshes writes 1, even one hidden
        // by depth.
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        // With colour writes off, the meshes only mark the stencil and leave the picture as it
        // was.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The object's depth must not hide the picture's grids drawn over it afterwards.
        glDepthMask(GL_FALSE);
        for (KxCMeshItem* m : item.Subjects()) {
            if (!m || !m->Mesh()) continue;
            m->MeshParam().Sample().Importance().Silhouette().Light().Update(Modelview());
            m->Mesh()->Render();
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // From here on, fragments pass only where the stencil still holds 0, which is outside
        // every object.
        glStencilFunc(GL_EQUAL, 0, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

private:
    KxOGLExt::KxCGLStateScope m_State;
};

} // namespace

void Render_Shaded_Model(KxCMeshItem& item)
{
    KxCAppMesh* mesh = item.Mesh();
    if (!mesh) return;
    KxCImptSParam& importance = item.MeshParam().Sample().Importance();
    importance.Silhouette().Light().Update(Modelview());
    // Shading is requested before importance, which takes both the silhouette and the shading
    // parameters. Vertex colours are refreshed only when either of them is enabled.
    if (importance.Shading().Enabled()) mesh->Request_Shade(&importance.Shading());
    if (importance.Silhouette().Enabled() || importance.Shading().Enabled()) {
        mesh->Request_Importance(&importance.Silhouette(), &importance.Shading());
        item.Update_VtxColor();
    }
    mesh->Render();
}

void Render_Scene(KxCAppItem* item)
{
    if (!item) return;
    for (KxCMeshItem* m : item->Subjects())
        if (m) Render_Shaded_Model(*m);
}

void Render_AppItem(KxCAppItem* item)
{
    if (!item) return;
    for (KxCMeshItem* m : item->Subjects()) {
        if (!m) continue;
        KxCMeshProp& prop = m->MeshProp();
        Render_Shaded_Model(*m);
        if (m->SampleMask()) m->SampleMask()->Render(&prop.Sample_Mask());
        if (m->DecalCntr()) m->DecalCntr()->Render(m->Mesh(), &prop.Decal_Cntr());
        KxCDecalGCntrProp& grids = prop.DecalGrid_Cntr();
        grids.set_Perturb(m->MeshParam().DecalGrid().Perturb().Enabled());
        if (m->DecalGridCntr() && grids.Merged()) m->DecalGridCntr()->Render(&grids);
        if (m->DecalGridCntr2() && grids.Original()) m->DecalGridCntr2()->Render(&grids);
        Render_Layers(m->WindowGridCntrs(), prop.WindowGrid_Cntr());
    }
    Render_Stamp_Layers(*item);
}

void Render_Orvane(KxCAppItem* item)
{
    if (!item) return;
    {
        // The inner block ends the stencil before the merged grids draw, so those grids also draw
        // over the objects.
        std::optional<KxCObjectStencil> outside;
        const auto& layers = item->StampGridCntrs();
        // all_of is true on an empty list, so an item with no stamp layers gets no stencil either.
        const bool exact = std::all_of(layers.begin(), layers.end(), [](const KxCStampGCntr* c) { return c && c->Exact(); });
        if (!item->AppProp().See_Through() && !exact) outside.emplace(*item);
        if (!item->StampGridCntrs().empty()) {
            KxCStampGCntrProp& prop = item->AppProp().StampGrid_Cntr();
            prop.set_Grid(true);
            prop.set_Rectangle(false);
            prop.set_Selected(-1);
            Render_Stamp_Layers(*item);
        }
    }
    for (KxCMeshItem* m : item->Subjects())
        if (m) Render_Merged_Grids(*m);
}

void Render_Merged_Grids(KxCMeshItem& item)
{
    // A mesh item that has not been analysed has no merged grids and draws nothing.
    if (!item.DecalGridCntr()) return;
    KxCDecalGCntrProp& prop = item.MeshProp().DecalGrid_Cntr();
    prop.set_Perturb(item.MeshParam().DecalGrid().Perturb().Enabled());
    prop.set_Grid(true);
    prop.set_Rectangle(false);
    prop.set_Boundary(false);
    prop.set_Selected(-1);
    item.DecalGridCntr()->Render(&prop);
}

cv::Mat Draw_Object_Ink(KxCAppItem& item)
{
    const KxUtils::KxCCostScope cost("object ink");
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
    const KxOGLExt::KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (KxCMeshItem* m : item.Subjects())
        if (m) Render_Merged_Grids(*m);
    // On the white clear, a red value below 128 marks ink. The comparison gives 255 or 0, so the
    // division leaves 1 or 0.
    cv::Mat ink = KxUtils::Read_Red(vp[0], vp[1], vp[2], vp[3]) < 128;
    return ink / 255;
}

void Render_Mode(KxCAppItem* item, KxEnumOrvaneMode mode)
{
    switch (mode) {
    case KxEnumOrvaneMode::Develop: Render_AppItem(item); break;
    case KxEnumOrvaneMode::Orvane: Render_Orvane(item); break;
    case KxEnumOrvaneMode::Scene: Render_Scene(item); break;
    }
}

void Draw_On_White(KxCAppItem* item, KxEnumOrvaneMode mode)
{
    const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
    const KxOGLExt::KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Render_Mode(item, mode);
}

cv::Mat Draw_Picture(KxCAppItem* item, KxEnumOrvaneMode mode)
{
    const KxUtils::KxCCostScope cost("draw picture");
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    // The buffer spans origin plus size: a viewport at (10, 20) of 640×480 needs a 650×500 buffer,
    // and the read takes only the viewport.
    const KxOGLExt::KxCFrameBuffer buffer(vp[0] + vp[2], vp[1] + vp[3]);
    const KxOGLExt::KxCFrameBufferScope bound(buffer);
    // The empty result is the only sign to the caller that no buffer could be made.
    if (!buffer.is_Complete()) return cv::Mat();
    Draw_On_White(item, mode);
    return KxUtils::Read_Picture(vp[0], vp[1], vp[2], vp[3]);
}

} // namespace OrvaneImage
