/*
 * Submits a mesh's triangles to OpenGL in one of three ways: one glDrawElements per face, triangle
 * strips from OpenMesh's stripifier built only when needed, or a single prebuilt index array.
 * Indices are mesh vertex indices, so the vertex arrays must already be bound by the render
 * kernel. Update must run after a connectivity change and before the next Render.
 */
#include "mesh/KxCMeshKernel.h"

#include "mesh/KxCMesh.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"
#include "util/KxDebug.h"

namespace KxMesh {

void KxCTriangleKernel::Render(KxCMesh* mesh)
{
    const KxOGLExt::KxCGLMatrixScope matrix;
    GLuint idx[3];
    // Each face is its own draw call, made in face handle order.
    for (auto f : mesh->faces()) {
        int k = 0;
        for (auto v : mesh->fv_range(f)) idx[k++] = static_cast<GLuint>(v.idx());
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, idx);
    }
}

KxCTriStripKernel::~KxCTriStripKernel() { Release(); }

void KxCTriStripKernel::Update(KxCMesh* mesh)
{
    if (!mesh || !mesh->is_Valid()) return;
    // The stripifier is created once, bound to the mesh of the first valid update; later updates
    // only clear it.
    if (!mp_Strips) mp_Strips = std::make_unique<OpenMesh::StripifierT<KxCMesh>>(*mesh);
    mp_Strips->clear();
    // Clearing leaves the strips unbuilt; Build, called from Render or Strip_Count, does the
    // stripify when first needed.
    m_Built = false;
}

void KxCTriStripKernel::Build() const
{
    if (!mp_Strips || m_Built) return;
    mp_Strips->stripify();
    m_Built = true;
    // A failed build is dropped, so Render draws nothing and Strip_Count returns 0 until the next
    // update creates a new stripifier.
    if (!mp_Strips->is_valid()) {
        mp_Strips.reset();
        Log_Line(KxEnumLog::Diagnostic, "KxCTriStripKernel::Update_Kernel : Triangle strips creation failed.");
    }
}

void KxCTriStripKernel::Release()
{
    if (mp_Strips) mp_Strips->clear();
    mp_Strips.reset();
}

std::size_t KxCTriStripKernel::Strip_Count() const
{
    Build();
    return mp_Strips ? mp_Strips->n_strips() : 0;
}

void KxCTriStripKernel::Render(KxCMesh*)
{
    Build();
    if (!mp_Strips) return;
    const KxOGLExt::KxCGLMatrixScope matrix;
    for (auto it = mp_Strips->begin(); it != mp_Strips->end(); ++it)
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(it->size()), GL_UNSIGNED_INT, it->data());
}

void KxCFaceArrayKernel::Update(KxCMesh* mesh)
{
    if (!mesh || !mesh->is_Valid()) return;
    m_Indices.clear();
    // Assumes three corners per face, e.g. 100 faces reserve 300 indices.
    m_Indices.reserve(3 * mesh->n_faces());
    const bool status = mesh->has_face_status();
    for (auto f : mesh->faces()) {
        // With face status, a face marked deleted adds no indices; without status every face is
        // taken.
        if (status && mesh->status(f).deleted()) continue;
        for (auto v : mesh->fv_range(f)) m_Indices.push_back(static_cast<unsigned int>(v.idx()));
    }
}

void KxCFaceArrayKernel::Render(KxCMesh*)
{
    // Nothing is drawn before the first update or after Release.
    if (m_Indices.empty()) return;
    const KxOGLExt::KxCGLMatrixScope matrix;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Indices.size()), GL_UNSIGNED_INT, m_Indices.data());
}

} // namespace KxMesh
