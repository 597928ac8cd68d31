/*
 * Implements the view panel's Qt side: the context format, sizes and mouse positions in device
 * pixels, and mouse drags and wheel turns passed to the KxTrackballDrag.h calls on the panel's
 * trackball and camera. A press only records the position, and each move applies the change since
 * the previous event, so a drag adds up step by step. Paint and resize events go to Paint_Frame
 * and Notify_Resize, and drops of local files go out through Files_Dropped.
 */
#include "KxCGLPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "KxTrackballDrag.h"

namespace KxGui {

namespace {

// One notch of a mouse wheel zooms as far as a drag of this many pixels.
constexpr double kNotch_Pixels = 20.0;

} // namespace

QSurfaceFormat KxCGLPanel::Panel_Format(bool alpha_and_stencil)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSamples(0);
    // The main window asks for alpha and stencil only for its main view and passes false for the
    // light panel.
    format.setAlphaBufferSize(alpha_and_stencil ? 8 : 0);
    format.setStencilBufferSize(alpha_and_stencil ? 8 : 0);
    return format;
}

KxCGLPanel::KxCGLPanel(const QSurfaceFormat& format, const KxCTrackballProp& trackball, QWidget* parent)
    : QOpenGLWidget(parent), m_Trackball_Prop(trackball)
{
    setFormat(format);
    setAcceptDrops(true);
}

bool KxCGLPanel::Make_Current()
{
    // isValid stays false until Qt has made the context, so callers must check the result before
    // any GL call.
    if (!isValid()) return false;
    makeCurrent();
    return true;
}

void KxCGLPanel::Repaint() { update(); }

void KxCGLPanel::Paint_Now()
{
    // A panel never shown has no context yet: grabbing its picture makes one and paints.
    if (!isValid()) {
        grabFramebuffer();
        return;
    }
    Make_Current();
    Paint_Frame();
    // Leaves this panel's context current for the caller, which reads back the frame just painted.
    makeCurrent();
}

// A 401-pixel-wide widget at ratio 1.25 gives qRound(501.25) = 501 device pixels.
int KxCGLPanel::Width() const { return qRound(width() * devicePixelRatioF()); }

int KxCGLPanel::Height() const { return qRound(height() * devicePixelRatioF()); }

void KxCGLPanel::initializeGL() { emit Loaded(); }

void KxCGLPanel::paintGL()
{
    Paint_Frame();
    // A paint handler may make another panel current; Qt finishes the frame in this one.
    makeCurrent();
}

void KxCGLPanel::resizeGL(int w, int h)
{
    // Qt passes w and h in widget pixels, so they are scaled as Width() and Height() scale them.
    Notify_Resize(qRound(w * devicePixelRatioF()), qRound(h * devicePixelRatioF()));
}

QPoint KxCGLPanel::Device_Pos(const QPointF& pos) const { return (pos * devicePixelRatioF()).toPoint(); }

// Records the starting point, so the first move measures from the press and not from where the
// last drag ended.
void KxCGLPanel::mousePressEvent(QMouseEvent* event) { m_Last_Pos = Device_Pos(event->position()); }

void KxCGLPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = Device_Pos(event->position());
    // A last position of (100,50) and a new one of (103,48) give d = (3,-2).
    const QPoint d = pos - m_Last_Pos;
    m_Last_Pos = pos;
    const KxCTrackballProp& t = m_Trackball_Prop;
    const Qt::MouseButtons held = event->buttons();
    bool moved = true;
    // The held buttons must equal a trigger exactly, so holding two buttons matches nothing. With
    // a lit view set, the turning button drives Light_Drag with that view's modelview instead of
    // rotating this panel.
    if (t.Rotate_Trigger != Qt::NoButton && held == t.Rotate_Trigger && mp_Lit_View)
        KxOGLPanel::Light_Drag(Trackball(), mp_Lit_View->Modelview_Matrix(), d.x(), d.y(), t.Delta_Res);
    else if (t.Rotate_Trigger != Qt::NoButton && held == t.Rotate_Trigger)
        KxOGLPanel::Rotate_Drag(Trackball(), d.x(), d.y(), t.Delta_Res);
    else if (t.Move_Trigger != Qt::NoButton && held == t.Move_Trigger)
        KxOGLPanel::Move_Drag(Trackball(), Camera(), d.x(), d.y(), t.Move_Res);
    else if (t.Zoom_Trigger != Qt::NoButton && held == t.Zoom_Trigger)
        KxOGLPanel::Zoom_Drag(Camera(), d.y(), t.Zoom_Res);
    else
        moved = false;
    // A button combination that matches no trigger neither repaints nor signals.
    if (!moved) return;
    update();
    emit Pose_Changed();
}

void KxCGLPanel::wheelEvent(QWheelEvent* event)
{
    // A panel without a zoom button, such as the light panel, ignores the wheel.
    if (m_Trackball_Prop.Zoom_Trigger == Qt::NoButton) return;
    // angleDelta is in eighths of a degree; a notch is 15 degrees. Turning away zooms in.
    const double notches = event->angleDelta().y() / 120.0;
    // One notch gives angleDelta().y() = 120, so notches = 1 and Zoom_Drag gets -20, the same as a
    // 20-pixel drag.
    KxOGLPanel::Zoom_Drag(Camera(), -notches * kNotch_Pixels, m_Trackball_Prop.Zoom_Res);
    update();
    emit Pose_Changed();
}

void KxCGLPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL drag is accepted here; only the drop checks whether the URLs are local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void KxCGLPanel::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    // A drop that holds no local file is not accepted and emits nothing.
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    emit Files_Dropped(files);
}

} // namespace KxGui
