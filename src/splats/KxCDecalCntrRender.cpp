// Drawing of a splat container: the textured patches in the caller's camera,
// then the markers (surface centres as spheres in the same camera, window
// centres and rectangles in window pixels).
#include "analysis/KxCAppMesh.h"
#include "params/KxCMeshProp.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "render/KxCViewScope.h"
#include "splats/KxCDecalCntr.h"
#include "splats/KxDecalDrawing.h"

namespace OrvaneImage {

namespace {

/// Every visible, drawable splat, textured and blended over what is drawn.
void Render_Patches(const std::vector<KxCDecal*>& decals)
{
    const KxCDecalDrawState state;
    // Splats lie on the surface: pulling them forward keeps the mesh from hiding them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glDepthFunc(GL_LEQUAL);
    for (KxCDecal* d : decals)
        if (d && is_Drawable(*d)) Draw_Decal(*d);
}

/// A lit sphere of radius r at the surface centre of every visible splat, in the caller's camera.
void Render_Surface_Centres(const std::vector<KxCDecal*>& decals, double r)
{
    GLUquadric* quadric = gluNewQuadric();
    if (!quadric) return;
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3ub(255, 246, 143);
    for (KxCDecal* d : decals) {
        if (!d || !d->Visible()) continue;
        const auto& c = d->Point3D();
        const KxOGLExt::KxCGLMatrixScope matrix;
        glTranslated(c[0], c[1], c[2]);
        gluSphere(quadric, r, 10, 10);
    }
    gluDeleteQuadric(quadric);
}

/// The window centres and rectangles of the visible splats, as the switches say.
void Render_Window_Markers(const std::vector<KxCDecal*>& decals, const KxCDecalCntrProp& prop)
{
    // Window pixels: the projector's viewport, 2D projection, identity model-view.
    const KxUtils::KxCViewScope pixels(KxUtils::KxCViewScope::KxEnumView::Pixels);
    if (prop.Point2D()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glPointSize(5.0f);
        glColor3ub(255, 0, 0);
        glBegin(GL_POINTS);
        for (KxCDecal* d : decals)
            if (d && d->Visible()) glVertex2d(d->Point2D()[0], d->Point2D()[1]);
        glEnd();
    }
    // Red for boundary splats when the Boundary switch is on, else blue.
    if (prop.Rectangle()) {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        for (KxCDecal* d : decals) {
            if (!d || !d->Visible()) continue;
            if (prop.Boundary() && d->Boundary()) glColor3d(1.0, 0.0, 0.0);
            else glColor3d(0.0, 0.0, 1.0);
            const auto& c = d->Rectangle().Corners();
            glBegin(GL_QUADS);
            for (int i = 0; i < 4; ++i) glVertex2d(c[i][0], c[i][1]);
            glEnd();
        }
    }
}

} // namespace

void KxCDecalCntr::Render(KxCAppMesh* mesh, const KxCDecalCntrProp* prop)
{
    if (!mesh || !prop) return;
    if (prop->Decal()) Render_Patches(m_Decals);
    const KxOGLExt::KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT |
                                          GL_POINT_BIT);
    // Without a bounding box there is no scale for the surface markers, so the spheres are
    // left out; the window-space markers still show.
    const auto* box = mesh->get_AABB();
    if (prop->Point3D() && box) Render_Surface_Centres(m_Decals, 0.005 * box->Diagonal().norm());
    Render_Window_Markers(m_Decals, *prop);
}

} // namespace OrvaneImage
