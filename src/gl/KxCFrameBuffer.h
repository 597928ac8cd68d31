#pragma once
// An off-screen frame buffer object with an RGBA8 colour and a DEPTH24_STENCIL8
// buffer: the headless panel's drawing surface, and the surface a picture is
// drawn on at the size it was made at, whatever the size of the view it shows in.
// Needs the context it was made in current when it goes.

namespace KxOGLExt {

class KxCFrameBuffer {
public:
    /// A width x height buffer; the frame buffer bound before stays bound.
    KxCFrameBuffer(int width, int height);
    /// Deletes the buffer; the frame buffer bound then stays bound unless it was this one.
    ~KxCFrameBuffer();
    KxCFrameBuffer(const KxCFrameBuffer&) = delete;
    KxCFrameBuffer& operator=(const KxCFrameBuffer&) = delete;

    /// True when the buffer can be drawn on.
    bool is_Complete() const { return m_Complete; }
    /// Binds the buffer for drawing and reading, with its colour buffer as the draw and read buffer.
    void Bind() const;
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// The frame buffer now bound for drawing (0 for the window's own).
    static unsigned int Bound();
    /// Binds frame buffer name for drawing and reading.
    static void Bind(unsigned int name);

    /// Copies the whole buffer, smoothly scaled, into the rectangle (x, y, w, h) of frame buffer
    /// target (lower-left origin), which stays bound.
    void Blit_To(unsigned int target, int x, int y, int w, int h) const;

private:
    unsigned int m_FBO = 0;
    unsigned int m_Color = 0;
    unsigned int m_DepthStencil = 0;
    int m_Width;
    int m_Height;
    bool m_Complete = false;
};

/// Binds a frame buffer for the life of the object and binds the one before again when it goes.
class KxCFrameBufferScope {
public:
    explicit KxCFrameBufferScope(const KxCFrameBuffer& buffer) : m_Before(KxCFrameBuffer::Bound()) { buffer.Bind(); }
    ~KxCFrameBufferScope() { KxCFrameBuffer::Bind(m_Before); }
    KxCFrameBufferScope(const KxCFrameBufferScope&) = delete;
    KxCFrameBufferScope& operator=(const KxCFrameBufferScope&) = delete;

    /// The frame buffer bound before.
    unsigned int Before() const { return m_Before; }

private:
    unsigned int m_Before;
};

} // namespace KxOGLExt
