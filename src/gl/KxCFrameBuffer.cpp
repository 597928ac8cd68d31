/*
 * Creates an off-screen buffer with colour and combined depth-stencil renderbuffers, binds it or
 * another buffer for drawing and reading, and copies it scaled into another frame buffer; each
 * member leaves a known binding afterwards.
 */
#include "gl/KxCFrameBuffer.h"

#include "gl/KxOGL.h"

namespace KxOGLExt {

KxCFrameBuffer::KxCFrameBuffer(int width, int height) : m_Width(width), m_Height(height)
{
    // Remembered so the constructor can bind it again once the attachments are made.
    const unsigned int before = Bound();
    glGenFramebuffers(1, &m_FBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glGenRenderbuffers(1, &m_DepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Checked while this buffer is still bound, since the status query reads the bound frame
    // buffer.
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, before);
}

KxCFrameBuffer::~KxCFrameBuffer()
{
    // The window's buffer takes over only when this one is bound for drawing.
    if (Bound() == m_FBO) Bind(0);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_DepthStencil);
    glDeleteFramebuffers(1, &m_FBO);
}

void KxCFrameBuffer::Bind() const { Bind(m_FBO); }

unsigned int KxCFrameBuffer::Bound()
{
    GLint name = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &name);
    return static_cast<unsigned int>(name);
}

void KxCFrameBuffer::Bind(unsigned int name)
{
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    // A frame buffer object draws into its first colour buffer (the window's own keeps its setting).
    if (name == 0) return;
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

void KxCFrameBuffer::Blit_To(unsigned int target, int x, int y, int w, int h) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_FBO);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Linear filtering smooths the scaling; for example 800x600 into w=400, h=300 halves each
    // side.
    glBlitFramebuffer(0, 0, m_Width, m_Height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Rebinds target for reading too, so this buffer is not left bound as the read buffer.
    Bind(target);
}

} // namespace KxOGLExt
