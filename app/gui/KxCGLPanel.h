#pragma once
// A view panel of the desktop window: a Qt OpenGL widget with a compatibility
// context for the core's fixed-function drawing, a trackball that turns, moves
// and zooms its camera with the mouse, and file drops passed to the window.
#include <QOpenGLWidget>
#include <QStringList>

#include "ui/KxOGLPanelControl.h"

namespace KxGui {

/// Which mouse buttons turn, move and zoom the view (Qt::NoButton switches a motion off; the
/// wheel zooms when a zoom button is set) and how many pixels make each effect (KxTrackballDrag.h).
struct KxCTrackballProp {
    Qt::MouseButton Rotate_Trigger = Qt::LeftButton;
    Qt::MouseButton Move_Trigger = Qt::RightButton;
    Qt::MouseButton Zoom_Trigger = Qt::MiddleButton;
    double Delta_Res = 100.0;
    double Move_Res = 100.0;
    double Zoom_Res = 100.0;
};

class KxCGLPanel : public QOpenGLWidget, public KxOGLPanel::KxOGLPanelControl {
    Q_OBJECT
public:
    /// The context every panel asks for: OpenGL 2.1 compatibility profile, 24-bit depth, not
    /// multisampled (the core reads pixels back); with an alpha channel and an 8-bit stencil
    /// when the view composes pictures.
    static QSurfaceFormat Panel_Format(bool alpha_and_stencil);

    KxCGLPanel(const QSurfaceFormat& format, const KxCTrackballProp& trackball, QWidget* parent = nullptr);

    /// Makes the widget's context current with its frame buffer bound; false before the
    /// widget was first shown.
    bool Make_Current() override;
    /// Schedules a paint.
    void Repaint() override;
    /// Paints into the widget's frame buffer at once, without showing it, so the context holds
    /// the view as it is now (a generation captures it); the next scheduled paint shows it. A
    /// panel never shown (in a hidden toolbar) gets its context first.
    void Paint_Now();
    /// Makes the panel a light panel for view: a drag with the turning button moves the light's
    /// highlight, as view sees it, with the mouse (KxTrackballDrag.h, Light_Drag).
    void set_Lit_View(const KxOGLPanel::KxOGLPanelControl* view) { mp_Lit_View = view; }
    /// Size in device pixels.
    int Width() const override;
    int Height() const override;

signals:
    /// The context exists: sent once, when the panel is first shown.
    void Loaded();
    /// A mouse drag or the wheel turned, moved or zoomed the view's pose.
    void Pose_Changed();
    /// Files were dropped on the panel, in the order the drag gave them.
    void Files_Dropped(const QStringList& files);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint Device_Pos(const QPointF& pos) const;

    KxCTrackballProp m_Trackball_Prop;
    const KxOGLPanel::KxOGLPanelControl* mp_Lit_View = nullptr;
    QPoint m_Last_Pos;
};

} // namespace KxGui
