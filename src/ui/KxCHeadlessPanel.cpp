/*
 * Runs a view panel without a window: one shared surfaceless EGL display, a compatibility context
 * per panel, and a frame buffer object that every Make_Current rebinds. Create builds display,
 * configuration, context and buffer in order and gives up at the first failure. Repaint draws
 * through the base class's Paint_Frame and waits for the result, which Read_RGBA then copies out;
 * Resize replaces the frame buffer.
 */
#include "ui/KxCHeadlessPanel.h"

#include "gl/KxCFrameBuffer.h"
#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"

#include <epoxy/egl.h>

#include <cstdlib>

#include "util/KxDebug.h"

namespace KxOGLPanel {

namespace {

void Report(const std::string& message) { Log_Line(KxEnumLog::Diagnostic, "KxCHeadlessPanel::Create: " + message); }

// One surfaceless display per process, shared by every headless panel; opened once, by the
// first thread that asks, however many ask at once.
EGLDisplay Surfaceless_Display()
{
    static const EGLDisplay display = [] {
        // llvmpipe's worker threads cost more than they give on the small draws of this tool.
        setenv("LP_NUM_THREADS", "0", 0);
        // The platform-display entry point is an extension looked up at run time; without it there
        // is no display.
        auto get_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = get_display ? get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                   : EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        // A failed initialization is stored too, so later Create calls fail at once without trying
        // again.
        return d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor) ? d : EGL_NO_DISPLAY;
    }();
    return display;
}

} // namespace

std::unique_ptr<KxCHeadlessPanel> KxCHeadlessPanel::Create(int width, int height)
{
    if (width < 1 || height < 1) {
        Report("invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    const EGLDisplay display = Surfaceless_Display();
    if (display == EGL_NO_DISPLAY) {
        Report("no surfaceless EGL display (Mesa's EGL and GL drivers are needed: libegl1-mesa-dev, libgl1-mesa-dri)");
        return nullptr;
    }
    const EGLint config_attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The API bound here decides what kind of context eglCreateContext makes; count below 1 means
    // no configuration matched.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, config_attribs, &config, 1, &count) || count < 1) {
        Report("no desktop OpenGL configuration on the EGL display");
        return nullptr;
    }
    const EGLint context_attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                      EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attribs);
    if (context == EGL_NO_CONTEXT) {
        Report("cannot create an OpenGL compatibility context");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<KxCHeadlessPanel> panel(new KxCHeadlessPanel());
    panel->mp_Context = context;
    panel->m_Width = width;
    panel->m_Height = height;
    // mp_Context is already set, so returning null here lets the destructor destroy the context.
    if (!panel->Make_Current() || !panel->Create_Buffers()) {
        Report("cannot make the context current with a " + std::to_string(width) + "x" + std::to_string(height) +
               " frame buffer");
        return nullptr;
    }
    return panel;
}

KxCHeadlessPanel::~KxCHeadlessPanel()
{
    if (!mp_Context) return;
    // The frame buffer's objects belong to this context, so they are released only while it is
    // current, and the context is unbound before it is destroyed.
    if (Make_Current()) Release_Buffers();
    const EGLDisplay display = Surfaceless_Display();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(mp_Context));
}

bool KxCHeadlessPanel::Make_Current()
{
    if (!mp_Context) return false;
    const EGLDisplay display = Surfaceless_Display();
    // With no surface, drawing goes only to the frame buffer object, which is bound again here.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(mp_Context))) return false;
    if (mp_Buffer) mp_Buffer->Bind();
    return true;
}

void KxCHeadlessPanel::Release_Current()
{
    eglMakeCurrent(Surfaceless_Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool KxCHeadlessPanel::Create_Buffers()
{
    mp_Buffer = std::make_unique<KxOGLExt::KxCFrameBuffer>(m_Width, m_Height);
    mp_Buffer->Bind();
    glViewport(0, 0, m_Width, m_Height);
    // The caller learns from this result whether the buffer can be drawn into.
    return mp_Buffer->is_Complete();
}

void KxCHeadlessPanel::Release_Buffers() { mp_Buffer.reset(); }

bool KxCHeadlessPanel::Resize(int width, int height)
{
    // Making the context current first lets Release_Buffers delete the old buffer in the context
    // that owns it.
    if (width < 1 || height < 1 || !Make_Current()) return false;
    Release_Buffers();
    m_Width = width;
    m_Height = height;
    // Here the old buffer is already gone and the size already changed, and the resize handler is
    // not called.
    if (!Create_Buffers()) return false;
    Notify_Resize(width, height);
    return true;
}

void KxCHeadlessPanel::Repaint()
{
    if (!Make_Current()) return;
    Paint_Frame();
    // glFinish waits until the frame is drawn, so Read_RGBA reads a finished image.
    glFinish();
}

std::vector<unsigned char> KxCHeadlessPanel::Read_RGBA() const
{
    // The size is computed in std::size_t; 640 x 480 gives 1,228,800 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(m_Width) * m_Height * 4);
    // The scope restores the caller's pack alignment after the read.
    const KxOGLExt::KxCGLStateScope pack(0, GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace KxOGLPanel
