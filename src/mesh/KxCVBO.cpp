/*
 * Create binds the buffer, uploads the data, reads back the size that was stored and unbinds
 * again; on any mismatch it deletes the buffer. The destructor frees the buffer, so both need a
 * current context.
 */
#include "mesh/KxCVBO.h"

#include "gl/KxOGL.h"
#include "util/KxDebug.h"

namespace KxOGLExt {

KxCVBO::~KxCVBO()
{
    if (m_ID) glDeleteBuffers(1, &m_ID);
    m_ID = m_Target = m_Usage = 0;
    m_Switch = false;
}

bool KxCVBO::Create(const void* data, unsigned long size, unsigned int target, unsigned int usage)
{
    if (!Has_VBO()) {
        Log_Line(KxEnumLog::Diagnostic, "KxCVBO::Create : VBO is not supported!");
        return false;
    }
    // An existing id is reused, so calling Create again refills the same buffer.
    if (!m_ID) glGenBuffers(1, &m_ID);
    m_Target = target;
    m_Usage = usage;
    glBindBuffer(target, m_ID);
    glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    GLint stored = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    // A stored size that differs from the request, for example when the upload failed, leaves no
    // buffer, so is_Valid turns false.
    if (static_cast<unsigned long>(stored) != size) {
        glDeleteBuffers(1, &m_ID);
        m_ID = 0;
        Log_Line(KxEnumLog::Diagnostic, "KxCVBO::Create : Data size is mismatch with input array");
    }
    glBindBuffer(target, 0);
    return m_ID != 0;
}

} // namespace KxOGLExt
