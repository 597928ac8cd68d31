/*
 * Draws a whole mesh in solid, wireframe or point style. Each style saves the same GL attribute
 * groups in a scope, sets its mode and copies its colour into the render info's internal colour
 * before handing the draw to the render kernel. The decorators draw their component first and then
 * their own pass, so a wireframe or point decorator over the solid style overlays lines or points
 * on the filled mesh. The box decorator draws the bounding box's eight corners as two loops and
 * four joining lines.
 */
#include "mesh/KxCRender.h"

#include "mesh/KxCMesh.h"
#include "mesh/KxCRenderInfo.h"
#include "mesh/KxCRenderKernel.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"

namespace KxMesh {

namespace {

// Every attribute group any style here changes, so the scope restores all of them when the style
// returns.
constexpr GLbitfield kStyleState =
    GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT;

} // namespace

void KxCSolidRender::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    if (!rkernel || !info) return;
    const KxOGLExt::KxCGLStateScope state(kStyleState);
    glShadeModel(info->get_Shade_Mode());
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushing filled depth back lets a later wireframe or point pass at the same depth win the
    // depth test.
    glPolygonOffset(1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Set before the kernel is called, so that the draw uses this style's colour.
    info->set_Internal_Color(info->get_Mesh_Color());
    rkernel->Render(mesh, kernel, info);
}

void KxCWireRender::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    if (!rkernel || !info) return;
    const KxOGLExt::KxCGLStateScope state(kStyleState);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glLineWidth(info->get_Line_Size());
    info->set_Internal_Color(info->get_Wire_Color());
    rkernel->Render(mesh, kernel, info);
}

void KxCPointRender::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    if (!rkernel || !info) return;
    const KxOGLExt::KxCGLStateScope state(kStyleState);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glPointSize(info->get_Point_Size());
    info->set_Internal_Color(info->get_Vertex_Color());
    // Uses the kernel's Begin and End around a single glDrawArrays of all vertices, not its
    // Render, so each vertex is drawn once whatever the faces.
    rkernel->Begin(mesh, kernel, info);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(mesh->n_vertices()));
    rkernel->End(mesh, kernel, info);
}

void KxCRenderDec::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    if (mp_Component) mp_Component->Render(mesh, kernel, rkernel, info);
}

void KxCWireDecorator::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    KxCRenderDec::Render(mesh, kernel, rkernel, info);
    // The component goes first, so the wireframe is drawn over whatever it drew.
    KxCWireRender::InstancePtr()->Render(mesh, kernel, rkernel, info);
}

void KxCPointDecorator::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    KxCRenderDec::Render(mesh, kernel, rkernel, info);
    KxCPointRender::InstancePtr()->Render(mesh, kernel, rkernel, info);
}

void KxCAABBDecorator::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderKernel* rkernel, KxCRenderInfo* info)
{
    KxCRenderDec::Render(mesh, kernel, rkernel, info);
    const KxCMesh::AABB* box = mesh->get_AABB();
    // A missing or null box, or one with fewer than eight corners, adds nothing beyond the
    // component.
    if (!box || box->is_Null() || box->Corners().size() < 8) return;
    const auto& c = box->Corners();
    const KxOGLExt::KxCGLStateScope state(kStyleState);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(4.0f);
    glColor3ub(255, 0, 0);
    for (int face = 0; face < 2; ++face) {
        glBegin(GL_LINE_LOOP);
        // Corners 0 to 3 and 4 to 7 each form one closed loop.
        for (int i = 0; i < 4; ++i) glVertex3dv(c[face * 4 + i].data());
        glEnd();
    }
    // Four lines join corners of the two loops, in these index pairs.
    const int pairs[4][2] = {{1, 5}, {0, 6}, {2, 4}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto& p : pairs) {
        glVertex3dv(c[p[0]].data());
        glVertex3dv(c[p[1]].data());
    }
    glEnd();
}

} // namespace KxMesh
