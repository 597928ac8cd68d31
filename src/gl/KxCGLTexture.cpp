/*
 * Single ownership of a texture name: the destructor and move assignment both go through Reset, so
 * deletion happens in one place.
 */
#include "gl/KxCGLTexture.h"

#include "gl/KxOGL.h"

namespace KxOGLExt {

KxCGLTexture::~KxCGLTexture() { Reset(); }

KxCGLTexture& KxCGLTexture::operator=(KxCGLTexture&& other) noexcept
{
    Reset(other.Release());
    return *this;
}

unsigned int KxCGLTexture::Release()
{
    const unsigned int name = m_Name;
    m_Name = 0;
    return name;
}

void KxCGLTexture::Reset(unsigned int name)
{
    // Resetting to the name already held must not delete it.
    if (name == m_Name) return;
    if (m_Name != 0) {
        const GLuint old = m_Name;
        glDeleteTextures(1, &old);
    }
    m_Name = name;
}

} // namespace KxOGLExt
