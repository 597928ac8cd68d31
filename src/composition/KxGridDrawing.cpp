#include "composition/KxGridDrawing.h"

#include <cmath>
#include <optional>

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCWndGrid.h"
#include "gl/KxOGL.h"
#include "image/KxCGrid.h"
#include "params/KxCGCntrProp.h"

namespace OrvaneImage {

namespace {

/// Draws at the grid's perturbed place for the life of the object when perturb is
/// set (model-view pushed and moved by Apply_XForm); changes nothing otherwise.
class KxCPerturbedPlace {
public:
    KxCPerturbedPlace(const KxCGrid& grid, bool perturb)
    {
        if (!perturb) return;
        m_Matrix.emplace();
        Apply_XForm(grid);
    }

private:
    std::optional<KxOGLExt::KxCGLMatrixScope> m_Matrix;
};

} // namespace

// ---- Set-ups ----

KxCTextureSetup::KxCTextureSetup()
    : m_State(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Grids are drawn at one depth; later ones must still land over earlier ones.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The transparent texels around a splat's ink must leave the picture as it is, and the
    // picture must stay black and white: a filtered texel at least half opaque draws black,
    // any other draws nothing, so no edge blends into grey.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    glDisable(GL_BLEND);
    glColor3ub(255, 255, 255);
}

KxCOutlineSetup::KxCOutlineSetup(float r, float g, float b)
    : m_State(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(r, g, b);
}

// ---- Transform ----

void Apply_XForm(const KxCGrid& grid)
{
    const KxUtils::Vec2d& c = grid.Center();
    const KxCXForm& xf = grid.XForm();
    glTranslated(c[0] + xf.m_Move[0], c[1] + xf.m_Move[1], 0.0);
    glRotated(xf.m_Angle, 0.0, 0.0, 1.0);
    glTranslated(-c[0], -c[1], 0.0);
}

KxUtils::Vec2d XForm_Point(const KxCGrid& grid, const KxUtils::Vec2d& v)
{
    const KxUtils::Vec2d& c = grid.Center();
    const KxCXForm& xf = grid.XForm();
    const double a = xf.m_Angle * M_PI / 180.0;
    const double dx = v[0] - c[0], dy = v[1] - c[1];
    return KxUtils::Vec2d(c[0] + xf.m_Move[0] + std::cos(a) * dx - std::sin(a) * dy,
                          c[1] + xf.m_Move[1] + std::sin(a) * dx + std::cos(a) * dy);
}

// ---- KxCGridCntr ----

void KxCGridCntr::Render(KxCGCntrPropIT* prop)
{
    if (!prop) return;
    Clamp_Selected(prop);
    if (prop->Rectangle()) Render_Rect(prop);
}

void KxCGridCntr::Render_Rect(KxCGCntrPropIT* prop)
{
    if (!prop) return;
    const bool perturb = prop->Perturb();
    KxCOutlineSetup setup(1.0f, 0.0f, 0.0f);
    For_Selected(prop, [perturb](const KxCGrid* g) { Render_Helper(g, perturb); });
}

void KxCGridCntr::Render_Helper(const KxCGrid* grid, bool perturb)
{
    if (!grid) return;
    const auto& c = grid->Corners();
    const KxCPerturbedPlace place(*grid, perturb);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) glVertex2d(c[i][0], c[i][1]);
    glEnd();
}

void KxCGridCntr::Render_Helper(const KxCDecalGrid* grid, bool perturb)
{
    if (!grid) return;
    const GLuint id = grid->TextureID();
    if (id == 0) return;
    static const double kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Whole pixels: corners 1 and 2 reach one pixel further right, 2 and 3 one further up,
    // as their texture coordinates say.
    const double whole = grid->Whole_Pixels() ? 1.0 : 0.0;
    const auto& c = grid->Corners();
    glBindTexture(GL_TEXTURE_2D, id);
    {
        const KxCPerturbedPlace place(*grid, perturb);
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2dv(kTexCoords[i]);
            glVertex2d(c[i][0] + whole * kTexCoords[i][0], c[i][1] + whole * kTexCoords[i][1]);
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- KxCDecalGCntr ----

void KxCDecalGCntr::Render(KxCGCntrPropIT* prop)
{
    if (!prop) return;
    Clamp_Selected(prop);
    const bool perturb = prop->Perturb();
    if (prop->Grid()) {
        KxCTextureSetup setup;
        // A selected grid is shown even when the area filter disabled it.
        const bool all = prop->Selected() == -1;
        For_Selected(prop, [perturb, all](const KxCGrid* g) {
            const auto* dg = dynamic_cast<const KxCDecalGrid*>(g);
            if (dg && (dg->Enabled() || !all)) Render_Helper(dg, perturb);
        });
    }
    if (prop->Boundary()) {
        KxCOutlineSetup setup(0.0f, 0.0f, 1.0f);
        for (const KxCGrid* g : m_Grids) {
            const auto* dg = dynamic_cast<const KxCDecalGrid*>(g);
            if (dg && dg->Boundary_Flag()) Render_Helper(static_cast<const KxCGrid*>(dg), perturb);
        }
    }
    if (prop->Rectangle()) Render_Rect(prop);
}

// ---- KxCWndGCntr ----

void KxCWndGCntr::Render(KxCGCntrPropIT* prop)
{
    if (!prop) return;
    Clamp_Selected(prop);
    const bool perturb = prop->Perturb();
    if (prop->Grid()) {
        KxCTextureSetup setup;
        For_Selected(prop, [perturb](const KxCGrid* g) {
            const auto* wnd = dynamic_cast<const KxCWndGrid*>(g);
            if (!wnd) return;
            // Windows are only ever shown at their perturbed places.
            const KxCPerturbedPlace place(*wnd, true);
            for (const KxCDecalGrid* dg : wnd->DecalGrids()) Render_Helper(dg, perturb);
        });
    }
    if (prop->Rectangle()) Render_Rect(prop);
}

// ---- KxCStampGCntr ----

void KxCStampGCntr::Render(KxCGCntrPropIT* prop)
{
    if (!prop) return;
    Clamp_Selected(prop);
    const bool perturb = prop->Perturb();
    const auto* stamp_prop = dynamic_cast<const KxCStampGCntrProp*>(prop);
    const bool perturb_dg = stamp_prop ? stamp_prop->Perturb_DG() : perturb;
    if (prop->Grid()) {
        KxCTextureSetup setup;
        For_Selected(prop, [perturb, perturb_dg](const KxCGrid* g) {
            const auto* tile = dynamic_cast<const KxCStampGrid*>(g);
            if (!tile || !tile->WindowGrid()) return;
            const KxCPerturbedPlace place(*tile, perturb);
            for (const KxCDecalGrid* dg : tile->DecalGrids())
                if (dg && dg->Stamp_Flag()) Render_Helper(dg, perturb_dg);
        });
    }
    if (prop->Rectangle()) Render_Rect(prop);
}

} // namespace OrvaneImage
