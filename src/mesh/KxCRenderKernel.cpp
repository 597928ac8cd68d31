/*
 * Render brackets the mesh kernel's draw calls between Begin and End. Begin enables the vertex
 * array, plus normal and colour arrays when asked for, and points them at byte offsets in the
 * mesh's bound buffer object or else at the mesh's property arrays; End disables them and unbinds.
 * End works out the buffer and colour choices again instead of remembering them, so each Begin
 * must be paired with an End on the same mesh and info. The decorator forwards each call to its
 * component, if it has one.
 */
#include "mesh/KxCRenderKernel.h"

#include "mesh/KxCMesh.h"
#include "mesh/KxCMeshKernel.h"
#include "mesh/KxCRenderInfo.h"
#include "mesh/KxCVBO.h"
#include "gl/KxOGL.h"

namespace KxMesh {

namespace {

bool Uses_VBO(KxCMesh* mesh)
{
    KxOGLExt::KxCVBO* vbo = mesh->get_VBOPtr();
    // The buffer is used only when it exists, has an id and its switch is on.
    return vbo && vbo->is_Valid() && vbo->Switch();
}

bool Uses_Colors(KxCMesh* mesh, const KxCRenderInfo* info)
{
    return info->get_Color_Mode() == KxCRenderInfo::COLOR_VERTEX && mesh->has_vertex_colors();
}

// While a buffer is bound to GL_ARRAY_BUFFER, the gl*Pointer calls take a byte offset into it in
// place of a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

void KxCRenderKernel::Begin(KxCMesh* mesh, KxCMeshKernel*, KxCRenderInfo* info)
{
    // A null info binds nothing, and End also returns early, so the two stay balanced.
    if (!info) return;
    const bool vbo = Uses_VBO(mesh);
    const bool colors = Uses_Colors(mesh, info);
    const std::size_t n = mesh->n_vertices();
    if (vbo) glBindBuffer(GL_ARRAY_BUFFER, mesh->get_VBOPtr()->ID());
    // Saves the client array enables, so End's glPopClientAttrib restores whatever was on before.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (info->get_Light_Mode()) glEnableClientState(GL_NORMAL_ARRAY);
    if (colors) glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (vbo) {
        glVertexPointer(3, GL_DOUBLE, 0, Offset(0));
        if (colors) glColorPointer(3, GL_UNSIGNED_BYTE, 0, Offset(mesh->VBO_Color_Offset()));
        // Normals follow the positions in the buffer: n vertices times three 8-byte doubles, so
        // for 1000 vertices they start at byte 24000.
        if (info->get_Light_Mode()) glNormalPointer(GL_DOUBLE, 0, Offset(n * 24));
    } else {
        glVertexPointer(3, GL_DOUBLE, 0, mesh->property(mesh->get_VPoint_Prop()).data_vector().data());
        if (colors) glColorPointer(3, GL_UNSIGNED_BYTE, 0, mesh->property(mesh->get_VColor_Prop()).data_vector().data());
        if (info->get_Light_Mode()) glNormalPointer(GL_DOUBLE, 0, mesh->property(mesh->get_VNormal_Prop()).data_vector().data());
    }
    // Without a colour array, every vertex is drawn in the info's one internal colour.
    if (!colors) glColor4ubv(info->get_Internal_Color().data());
    if (!info->get_Light_Mode()) glDisable(GL_LIGHTING);
}

void KxCRenderKernel::End(KxCMesh* mesh, KxCMeshKernel*, KxCRenderInfo* info)
{
    if (!info) return;
    glDisableClientState(GL_VERTEX_ARRAY);
    if (Uses_Colors(mesh, info)) glDisableClientState(GL_COLOR_ARRAY);
    if (info->get_Light_Mode()) glDisableClientState(GL_NORMAL_ARRAY);
    glPopClientAttrib();
    // Unbinding keeps later client-memory pointers from being read as offsets into this buffer.
    if (Uses_VBO(mesh)) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void KxCRenderKernel::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderInfo* info)
{
    Begin(mesh, kernel, info);
    // With a null kernel the arrays are still set up and torn down, but nothing is drawn.
    if (kernel) kernel->Render(mesh);
    End(mesh, kernel, info);
}

void KxCRenderKernelDec::Begin(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderInfo* info)
{
    if (mp_Component) mp_Component->Begin(mesh, kernel, info);
}

void KxCRenderKernelDec::End(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderInfo* info)
{
    if (mp_Component) mp_Component->End(mesh, kernel, info);
}

void KxCRenderKernelDec::Render(KxCMesh* mesh, KxCMeshKernel* kernel, KxCRenderInfo* info)
{
    if (mp_Component) mp_Component->Render(mesh, kernel, info);
}

} // namespace KxMesh
