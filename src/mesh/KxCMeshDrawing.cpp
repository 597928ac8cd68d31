// The mesh's GL side: the GL type of its position and normal arrays, and the
// buffer object those arrays and the colours are uploaded to.
#include "mesh/KxCMesh.h"

#include "gl/KxOGL.h"
#include "mesh/KxCVBO.h"
#include "util/KxDebug.h"

namespace KxMesh {

// Positions and normals are held as doubles, hence GL_DOUBLE.
unsigned int KxCMesh::Scalar_Type() const { return GL_DOUBLE; }

std::size_t KxCMesh::VBO_Size() const
{
    const std::size_t n = n_vertices();
    // Each vertex takes 24 bytes (three doubles) for its position, 24 for its normal and 3 for its
    // colour. 100 vertices with all three give 2400+2400+300=5100 bytes.
    return n * 24 + (has_vertex_normals() ? n * 24 : 0) + (has_vertex_colors() ? n * 3 : 0);
}

std::size_t KxCMesh::VBO_Color_Offset() const
{
    // Colours follow the positions and the normals, when there are normals: 100 vertices with
    // normals put them at 4800.
    return n_vertices() * (has_vertex_normals() ? 48 : 24);
}

void KxCMesh::Request_VBO()
{
    int parts = 1;
    // Parts 3 means positions and normals.
    if (has_vertex_normals()) parts = 3;
    if (has_vertex_colors()) parts |= 4;
    if (!mp_VBO) mp_VBO = new KxOGLExt::KxCVBO();
    // When creation fails the object is released, so has_VBO reports false afterwards.
    if (!mp_VBO->Create(nullptr, VBO_Size(), GL_ARRAY_BUFFER, GL_STATIC_DRAW)) {
        Release_VBO();
        Log_Line(KxEnumLog::Diagnostic, "KxCMesh::Request_VBO : create VBO failed");
        return;
    }
    mp_VBO->Switch() = true;
    Update_VBO(parts);
}

void KxCMesh::Update_VBO(int parts)
{
    if (!is_Valid() || !mp_VBO || !mp_VBO->is_Valid()) return;
    const std::size_t n = n_vertices();
    const std::size_t size = VBO_Size();
    glBindBuffer(mp_VBO->Target(), mp_VBO->ID());
    GLint current = 0;
    glGetBufferParameteriv(mp_VBO->Target(), GL_BUFFER_SIZE, &current);
    // A size that no longer matches, for example after the vertex count changed, re-creates the
    // store. All parts (7) are then uploaded into it, and the new buffer is bound before the
    // writes.
    if (static_cast<std::size_t>(current) != size) {
        if (!mp_VBO->Create(nullptr, size, mp_VBO->Target(), mp_VBO->Usage())) {
            Release_VBO();
            Log_Line(KxEnumLog::Diagnostic, "KxCMesh::Update_VBO : create VBO failed");
            return;
        }
        parts = 7;
        glBindBuffer(mp_VBO->Target(), mp_VBO->ID());
    }
    const GLenum target = mp_VBO->Target();
    if ((parts & 1) && m_VPoint_Prop.is_valid())
        glBufferSubData(target, 0, n * 24, property(m_VPoint_Prop).data_vector().data());
    if ((parts & 2) && has_vertex_normals() && m_VNormal_Prop.is_valid())
        glBufferSubData(target, n * 24, n * 24, property(m_VNormal_Prop).data_vector().data());
    if ((parts & 4) && has_vertex_colors() && m_VColor_Prop.is_valid()) {
        glBufferSubData(target, VBO_Color_Offset(), n * 3, property(m_VColor_Prop).data_vector().data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void KxCMesh::Release_VBO()
{
    delete mp_VBO;
    mp_VBO = nullptr;
}

} // namespace KxMesh
