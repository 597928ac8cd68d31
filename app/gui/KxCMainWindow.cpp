/*
 * Builds the main window: the main view with alpha and stencil, the light panel without them, the
 * driver that draws into both, and the status, theme, message and log objects, followed by menus,
 * toolbars and inspectors. Setup ends in Form_Init, which runs once when the main view's context
 * first exists. It publishes the window and dialogs through AppGlobal, hooks up model framing and
 * the player, sets up the driver and sets m_Ready, which gates start files, resize handling and
 * palette handling. Form_Release undoes this before the widgets are destroyed.
 */
#include "KxCMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>

#include <cstdlib>

#include "KxCGLPanel.h"
#include "KxCInputForm.h"
#include "KxCLogDialog.h"
#include "KxCMessageDialog.h"
#include "KxCRecentFiles.h"
#include "KxCStatusStrip.h"
#include "KxCThemes.h"
#include "KxIcons.h"
#include "ui/KxViewFraming.h"
#include "util/AppGlobal.h"

namespace KxGui {

namespace {

KxCTrackballProp Main_View_Trackball()
{
    KxCTrackballProp t;
    // The main view turns with Delta_Res 500, while the light panel keeps the default of 100.
    t.Delta_Res = 500.0;
    return t;
}

// The light panel only turns, with the left button.
KxCTrackballProp Light_Panel_Trackball()
{
    KxCTrackballProp t;
    t.Move_Trigger = Qt::NoButton;
    t.Zoom_Trigger = Qt::NoButton;
    return t;
}

} // namespace

KxCMainWindow::KxCMainWindow(const std::string& app_path)
    : mp_OGLPanel(new KxCGLPanel(KxCGLPanel::Panel_Format(true), Main_View_Trackball(), this)),
      mp_OGLLightTrack(new KxCGLPanel(KxCGLPanel::Panel_Format(false), Light_Panel_Trackball(), this)),
      mp_Driver(std::make_unique<OrvaneImage::KxCOrvaneDriver>(app_path, *mp_OGLPanel, *mp_OGLLightTrack)),
      mp_Status(new KxCStatusStrip(this)), mp_Themes(new KxCThemes(this)), mp_Messages(new KxCMessageDialog(this)),
      mp_Log(new KxCLogDialog(this))
{
    setCentralWidget(mp_OGLPanel);
    mp_OGLLightTrack->set_Lit_View(mp_OGLPanel);
    setStatusBar(mp_Status);
    QSettings settings;
    mp_Themes->Load(settings);
    Create_Menus();
    mp_RecentFiles->Load(settings);
    Create_File_ToolBar();
    Create_View_ToolBar();
    Create_Image_ToolBar();
    Create_Video_ToolBar();
    Create_Inspectors();
    Form_GUI();
    // restoreGeometry fails when no geometry was saved, so the window is centred on its screen
    // instead.
    if (!restoreGeometry(settings.value("window/geometry").toByteArray()))
        move(screen()->availableGeometry().center() - rect().center());
    // The single-shot connection runs Form_Init only on the first Loaded.
    connect(mp_OGLPanel, &KxCGLPanel::Loaded, this, &KxCMainWindow::Form_Init, Qt::SingleShotConnection);
    connect(mp_OGLPanel, &KxCGLPanel::Pose_Changed, this, &KxCMainWindow::View_Moved);
    connect(mp_OGLLightTrack, &KxCGLPanel::Pose_Changed, this, &KxCMainWindow::View_Moved);
    connect(mp_OGLPanel, &KxCGLPanel::Files_Dropped, this, &KxCMainWindow::OGLPanel_DragDrop);
    connect(mp_OGLLightTrack, &KxCGLPanel::Files_Dropped, this, &KxCMainWindow::OGLLightTrack_DragDrop);
    connect(&m_Timer, &QTimer::timeout, this, &KxCMainWindow::Timer_Tick);
    // A filter on the whole application is needed to see the palette change events that qApp sends
    // to itself.
    qApp->installEventFilter(this);
    // A picture is shown at another scale in a view of another size.
    mp_OGLPanel->set_Resize_Handler([this](int, int) { if (m_Ready) Show_View_State(); });
}

// Runs before Qt deletes the child widgets, so their GL contexts still exist while the driver is
// released.
KxCMainWindow::~KxCMainWindow() { Form_Release(); }

void KxCMainWindow::Form_GUI()
{
    setWindowTitle("Orvane Image");
    setWindowIcon(Icon(KxEnumIcon::Generate));
    resize(726, 654);
}

void KxCMainWindow::Form_Init()
{
    mp_OGLPanel->Make_Current();
    AppGlobal::g_Form = this;
    AppGlobal::g_Message = mp_Messages;
    AppGlobal::g_Log = mp_Log;
    // A fixed seed makes the std::rand sequence repeat from run to run.
    if (AppGlobal::g_Fix_Rand) std::srand(1024);
    // A new model is framed as the command line frames it; its companion view files come after.
    mp_Driver->set_Model_Loaded_Handler([this](OrvaneImage::KxCAppMesh& mesh) {
        KxOGLPanel::Frame_Box(*mp_OGLPanel, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0.0, 0.0);
    });
    Attach_Player();
    mp_Driver->Form_Init();
    Match_Light_Panel();
    // Set only after the driver is ready, so resize and palette handling before this point do
    // nothing.
    m_Ready = true;
    Open_Start_Files();
}

void KxCMainWindow::Form_Release()
{
    // Stopped first, so that no playback tick reaches a driver that is being destroyed.
    m_Timer.stop();
    // The views outlive the driver and paint nothing once it is gone; its item deletes GL
    // objects of the main view's context, which dies with the widget.
    mp_OGLPanel->set_Paint_Handler({});
    mp_OGLLightTrack->set_Paint_Handler({});
    mp_Driver.reset();
    // Each global is cleared only if it still points here, so a window registered later keeps its
    // own.
    if (AppGlobal::g_Form == this) AppGlobal::g_Form = nullptr;
    if (AppGlobal::g_Message == mp_Messages) AppGlobal::g_Message = nullptr;
    if (AppGlobal::g_Log == mp_Log) AppGlobal::g_Log = nullptr;
}

void KxCMainWindow::Open_At_Start(const QStringList& files)
{
    m_Start_Files = files;
    Open_Start_Files();
}

// Both Form_Init and Open_At_Start call this, and whichever comes second finds the view ready and
// the files set.
void KxCMainWindow::Open_Start_Files()
{
    // Opened from the event loop, after the paint or resize in which the view became ready.
    if (m_Ready && !m_Start_Files.isEmpty())
        QTimer::singleShot(0, this, [this] { Open_Files(std::exchange(m_Start_Files, QStringList())); });
}

void KxCMainWindow::Save_Settings() const
{
    QSettings settings;
    settings.setValue("window/geometry", saveGeometry());
    mp_Themes->Save(settings);
    mp_RecentFiles->Save(settings);
}

bool KxCMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The application announces a new palette to itself, whichever windows are open.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        Refresh_Icons(this);
        if (m_Ready) Match_Light_Panel();
    }
    return QMainWindow::eventFilter(watched, event);
}

void KxCMainWindow::Match_Light_Panel()
{
    // The light panel's background takes the palette's window colour as red, green and blue
    // fractions.
    const QColor back = QApplication::palette().color(QPalette::Window);
    mp_OGLLightTrack->set_Back_Color(back.redF(), back.greenF(), back.blueF());
    mp_OGLLightTrack->Repaint();
}

void KxCMainWindow::closeEvent(QCloseEvent* event)
{
    // Playback stops before the settings are saved and the window closes.
    m_Timer.stop();
    Save_Settings();
    QMainWindow::closeEvent(event);
}

void KxCMainWindow::About()
{
    QMessageBox::about(this, "About Orvane",
                       QString("<b>Orvane %1</b><p>Turns a 3D triangle mesh into a camouflage picture: the object "
                               "is drawn only by small textured splats on its visible surface, and the background "
                               "is tiled with stamps cut from the object's own pattern.</p>"
                               "<p>Turn the model with the left mouse button, move it with the right one, zoom with "
                               "the middle one or the wheel; turn the light in the small panel of the toolbar.</p>")
                           .arg(QApplication::applicationVersion()));
}

} // namespace KxGui
