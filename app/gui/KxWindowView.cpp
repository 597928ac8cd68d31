// What the main view shows: the shaded model or the picture. The Model and
// Picture commands, the light panel beside them, and the window's account of
// the view: the toggle, the status strip's view state and the title.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxCStatusStrip.h"
#include "KxIcons.h"

namespace KxGui {

namespace {

// Only a non-null item in Orvane_Video mode counts as a video, so callers can pass AppItem()
// straight through: a window with nothing loaded is treated as Orvane Image.
bool is_Video(OrvaneImage::KxCAppItem* item)
{
    return item && item->AppProp().App_Mode() == OrvaneImage::KxEnumAppMode::Orvane_Video;
}

} // namespace

void KxCMainWindow::Create_View_Controls(QMenu* view_menu)
{
    // The action group makes Model and Picture exclusive: checking one unchecks the other.
    // Show_View_State relies on this when it checks only the one the driver shows.
    auto* shown = new QActionGroup(this);
    mp_ModelAction = shown->addAction("Model");
    Set_Icon(mp_ModelAction, KxEnumIcon::Model);
    mp_ModelAction->setToolTip("Show the shaded model (Ctrl+T switches)");
    mp_PictureAction = shown->addAction("Picture");
    Set_Icon(mp_PictureAction, KxEnumIcon::Picture);
    mp_PictureAction->setToolTip("Show the picture as made (Ctrl+T switches)");
    for (QAction* a : shown->actions()) a->setCheckable(true);
    mp_ModelAction->setChecked(true);
    connect(mp_ModelAction, &QAction::triggered, this, [this] { Show_Model(); });
    connect(mp_PictureAction, &QAction::triggered, this, [this] { Show_Picture(); });
    auto* toggle = new QAction("Switch Model / Picture", this);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // The toggle always leaves the picture for the model. It goes to the picture only while that
    // action is enabled, so Ctrl+T does nothing on an empty window or on a still model that has no
    // picture yet.
    connect(toggle, &QAction::triggered, this, [this] {
        if (mp_Driver->Shows_Picture()) Show_Model();
        else if (mp_PictureAction->isEnabled()) Show_Picture();
    });
    view_menu->addActions({mp_ModelAction, mp_PictureAction, toggle});
    view_menu->addSeparator();
    auto* reset = new QAction("&Reset Light", this);
    reset->setToolTip("Light the model from the front again, as the window starts");
    connect(reset, &QAction::triggered, this, [this] { Reset_Light(); });
    view_menu->addAction(reset);
    // Without this call the tooltips set on the actions above would not appear in the menu.
    view_menu->setToolTipsVisible(true);
}

void KxCMainWindow::Show_Model()
{
    mp_Driver->Show_Picture(false);
    mp_OGLPanel->Repaint();
    Show_View_State();
}

void KxCMainWindow::Show_Picture()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    // With no loaded mesh there is nothing to show, so the driver and the view state stay as they
    // are.
    if (!item || !item->CurMeshItem()) return;
    mp_Driver->Show_Picture(true);
    // An animation's frame is made when it has none; a still picture is made by Orvane Image only.
    if (is_Video(item) && !mp_Driver->Has_Picture() && !mp_Driver->Reading_Keyframes())
        Make_Frame(item->CurMeshItem()->Mesh()->Frame_Idx());
    // The repaint comes after Make_Frame so that a frame made just now is drawn.
    mp_OGLPanel->Repaint();
    Show_View_State();
}

void KxCMainWindow::View_Moved()
{
    // The view shows what the user turns: the model.
    if (mp_Driver->Shows_Picture()) mp_Driver->Show_Picture(false);
    // The light's sphere shows it as the view sees it.
    mp_OGLLightTrack->Repaint();
    // The picture is dropped before the state is refreshed, so the strip and title read "Model"
    // once the view has moved.
    Show_View_State();
}

void KxCMainWindow::Reset_Light()
{
    // Assigning a default trackball puts the light back where a new window has it. View_Moved then
    // also switches away from the picture and refreshes the view state.
    mp_OGLLightTrack->Trackball() = {};
    mp_OGLLightTrack->Repaint();
    View_Moved();
}

void KxCMainWindow::Show_View_State()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    const bool loaded = item && item->CurMeshItem();
    const bool picture = mp_Driver->Shows_Picture(), out_of_date = mp_Driver->Picture_Out_Of_Date();
    mp_ViewToolBar->setVisible(loaded);
    mp_ModelAction->setEnabled(loaded);
    // A video's Picture stays enabled even without a picture, because Show_Picture then makes the
    // current frame.
    mp_PictureAction->setEnabled(loaded && (mp_Driver->Has_Picture() || is_Video(item)));
    (picture ? mp_PictureAction : mp_ModelAction)->setChecked(true);
    QString state;
    if (picture) {
        const auto size = mp_Driver->Picture_Size();
        // The picture is only ever scaled down to fit the panel. For example, a 1024 × 768 picture
        // in an 800 × 600 panel gives min(1, 0.78125, 0.78125) = 0.78125, and the strip reads "at
        // 78 %". A picture smaller than the panel keeps a scale of 1 and gets no percentage.
        const double scale = std::min({1.0, double(mp_OGLPanel->Width()) / size[0],
                                       double(mp_OGLPanel->Height()) / size[1]});
        state = QString("Picture %1 × %2").arg(size[0]).arg(size[1]);
        if (scale < 1.0) state += QString(" at %1 %").arg(std::lround(scale * 100));
        if (out_of_date) state += ", out of date";
    } else if (loaded) {
        state = "Model";
        if (out_of_date) state += " (the picture is out of date)";
        else if (mp_Driver->Has_Picture()) state += " (the picture is up to date)";
    }
    mp_Status->Show_View_State(state);
    const QString kind = is_Video(item) ? "Orvane Video" : "Orvane Image";
    // Returning setWindowTitle's void result ends the method. The title is the bare kind when
    // nothing is loaded or there is no file name.
    if (!loaded || m_File_Name.isEmpty()) return setWindowTitle(kind);
    // For example "scene.obj (picture out of date) – Orvane Image", or the same title without the
    // parenthesis once the picture is current.
    setWindowTitle(m_File_Name + (out_of_date ? " (picture out of date)" : "") + " – " + kind);
}

} // namespace KxGui
