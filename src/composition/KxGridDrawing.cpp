#include "composition/KxGridDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCWndGrid.h"
#include "composition/KxDecalRaster.h"
#include "gl/KxCGLTexture.h"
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

/// Draws the ink (the points) of whole-pixel decal grids in place as one texture over their
/// joint rectangle, a texel a pixel: the pixels their own textures, made from their points,
/// draw one by one, in one draw instead of one per grid (hundreds of small draws cost the
/// software renderer most of a picture's time).
void Render_Sheet(const std::vector<const KxCDecalGrid*>& grids)
{
    if (grids.empty()) return;
    const auto& first = grids.front()->Corners()[0];
    double x0 = first[0], y0 = first[1], x1 = x0, y1 = y0;
    for (const KxCDecalGrid* g : grids) {
        const auto& c = g->Corners()[0];
        x0 = std::min(x0, c[0]), y0 = std::min(y0, c[1]);
        x1 = std::max(x1, c[0] + g->Width()), y1 = std::max(y1, c[1] + g->Height());
    }
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    std::vector<cv::Vec4b> texels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), cv::Vec4b(0, 0, 0, 0));
    for (const KxCDecalGrid* g : grids) {
        const int gx = static_cast<int>(g->Corners()[0][0] - x0), gy = static_cast<int>(g->Corners()[0][1] - y0);
        const int gw = static_cast<int>(g->Width()), gh = static_cast<int>(g->Height());
        for (const auto& p : g->Points())
            if (p[0] >= 0 && p[0] < gw && p[1] >= 0 && p[1] < gh)
                texels[static_cast<std::size_t>(gy + p[1]) * w + gx + p[0]] = cv::Vec4b(0, 0, 0, 255);
    }
    const KxOGLExt::KxCGLTexture sheet(Ink_Texture(w, h, texels));
    static const double kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBindTexture(GL_TEXTURE_2D, sheet.Get());
    glBegin(GL_QUADS);
    for (const auto& t : kTexCoords) {
        glTexCoord2dv(t);
        glVertex2d(x0 + t[0] * w, y0 + t[1] * h);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}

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
        // Exact whole-pixel stamps left in place (perturbed by nothing) cover each pixel once,
        // a texel a pixel: one sheet draws them all.
        std::vector<const KxCDecalGrid*> sheet;
        const bool sheets = m_Exact && prop->Selected() == -1;
        auto moved = [](const KxCGrid& g, bool perturbed) { return perturbed && !g.XForm().is_Zero(); };
        For_Selected(prop, [&](const KxCGrid* g) {
            const auto* tile = dynamic_cast<const KxCStampGrid*>(g);
            if (!tile || !tile->WindowGrid()) return;
            const KxCPerturbedPlace place(*tile, perturb);
            for (const KxCDecalGrid* dg : tile->DecalGrids()) {
                if (!dg || !dg->Stamp_Flag()) continue;
                if (sheets && dg->Whole_Pixels() && !moved(*tile, perturb) && !moved(*dg, perturb_dg))
                    sheet.push_back(dg);
                else Render_Helper(dg, perturb_dg);
            }
        });
        Render_Sheet(sheet);
    }
    if (prop->Rectangle()) Render_Rect(prop);
}

} // namespace OrvaneImage
