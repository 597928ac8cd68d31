// The window's menus, toolbars and inspectors.
#include <QActionGroup>
#include <QMenuBar>
#include <QSlider>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "KxCGLPanel.h"
#include "KxCInputForm.h"
#include "KxCMainWindow.h"
#include "KxCLogDialog.h"
#include "KxCRecentFiles.h"
#include "KxCThemes.h"
#include "KxIcons.h"

namespace KxGui {

namespace {

/// An action running command, with a tooltip unless tip is empty.
template <class Command>
QAction* Add_Action(QWidget* owner, const QString& text, const QString& tip, Command command)
{
    auto* action = new QAction(text, owner);
    if (!tip.isEmpty()) action->setToolTip(tip);
    QObject::connect(action, &QAction::triggered, owner, command);
    return action;
}

/// A toolbar button's action: Add_Action with an icon.
template <class Command>
QAction* Add_Button(QWidget* owner, const QString& text, const QString& tip, KxEnumIcon icon, Command command)
{
    QAction* action = Add_Action(owner, text, tip, command);
    Set_Icon(action, icon);
    return action;
}

QToolBar* New_ToolBar(QMainWindow* window, const QString& title, Qt::ToolBarArea area = Qt::TopToolBarArea)
{
    auto* bar = new QToolBar(title, window);
    window->addToolBar(area, bar);
    // QMainWindow's saved state finds a toolbar by its object name, so the title doubles as that
    // name and two toolbars with one title would be confused when the layout is restored.
    bar->setObjectName(title);
    bar->setIconSize(QSize(40, 40));
    // Each button shows its caption under a 40-pixel icon.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return bar;
}

} // namespace

void KxCMainWindow::Create_Menus()
{
    // The menus appear in the menu bar in the order they are added: File, View, Option, Help.
    QMenu* file = menuBar()->addMenu("&File");
    QMenu* open = file->addMenu("&Open");
    QAction* open_oi = Add_Action(this, "&Model...", "Open a still model", [this] { MenuOpnOI_Click(); });
    open_oi->setShortcut(QKeySequence::Open);
    open->addAction(open_oi);
    open->addAction(Add_Action(this, "&Animation...", "Open an animation: its description file (.ov) or its keyframes",
                               [this] { MenuOpnOV_Click(); }));
    open->addAction(Add_Action(this, "&Camera", "Open Camera Setting", [this] { MenuOpnCam_Click(); }));
    open->addAction(Add_Action(this, "&Light", "", [this] { MenuOpnLight_Click(); }));
    QMenu* save = file->addMenu("&Save");
    // Kept as a member: Active_AppItem renames it "Orvane Images" for a video and "Orvane Image"
    // for a still model.
    mp_SaveImageAction = Add_Action(this, "&Image", "", [this] { MenuSavImg_Click(); });
    mp_SaveImageAction->setShortcut(QKeySequence::Save);
    save->addAction(mp_SaveImageAction);
    save->addAction(Add_Action(this, "&Camera", "Save Camera Setting", [this] { MenuSavCam_Click(); }));
    save->addAction(Add_Action(this, "&Light", "", [this] { MenuSavLight_Click(); }));
    Create_Up_Axis_Menu(file->addMenu("&Up Axis"));
    QMenu* recent = file->addMenu("Open &Recent");
    recent->setObjectName(recent->title());
    mp_RecentFiles = new KxCRecentFiles(recent);
    // A recent entry opens like a one-file drop, through the same Open_Files as any other open.
    connect(mp_RecentFiles, &KxCRecentFiles::Open_Requested, this, [this](const QString& file) { Open_Files({file}); });
    file->addSeparator();
    QAction* quit = Add_Action(this, "E&xit", "", [this] { close(); });
    // Given as Ctrl+Q outright: QKeySequence::Quit has no binding on Windows.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    file->addAction(quit);

    Create_View_Controls(menuBar()->addMenu("&View"));

    QMenu* option = menuBar()->addMenu("&Option");
    option->addAction(Add_Action(this, "&Render", "Open Render Setting", [this] { MenuRenderBtn_Click(); }));
    option->addAction(Add_Action(this, "Player", "Open Player Setting", [this] { MenuPlayerBtn_Click(); }));
    option->addAction(Add_Action(this, "&Parameters", "", [this] { MenuParamBtn_Click(); }));
    QMenu* theme = option->addMenu("&Theme");
    mp_Themes->Fill_Menus(theme->addMenu("&Style"), theme->addMenu("&Color"));
    // Qt hides menu tooltips by default; Up Axis and Help turn theirs on where they are made.
    for (QMenu* menu : {open, save, option}) menu->setToolTipsVisible(true);

    QMenu* help = menuBar()->addMenu("&Help");
    QAction* log = Add_Action(this, "&Log", "The program's diagnostics, step timings and warnings", [this] {
        // show() alone leaves an already open log behind other windows; raise() brings it to the
        // front.
        mp_Log->show();
        mp_Log->raise();
    });
    log->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    help->addAction(log);
    help->addAction(Add_Action(this, "&About Orvane", "", [this] { About(); }));
    help->setToolTipsVisible(true);
}

void KxCMainWindow::Create_Up_Axis_Menu(QMenu* menu)
{
    menu->setObjectName("Up Axis");
    menu->setToolTipsVisible(true);
    // A QActionGroup is exclusive by default, so checking one axis unchecks the one checked
    // before.
    auto* group = new QActionGroup(menu);
    using OrvaneImage::KxEnumUpAxis;
    const std::pair<const char*, KxEnumUpAxis> choices[] = {
        {"From the &File", KxEnumUpAxis::File}, {"+&Y", KxEnumUpAxis::Pos_Y}, {"-Y", KxEnumUpAxis::Neg_Y},
        {"+&Z", KxEnumUpAxis::Pos_Z},           {"-Z", KxEnumUpAxis::Neg_Z},  {"+&X", KxEnumUpAxis::Pos_X},
        {"-X", KxEnumUpAxis::Neg_X}};
    for (const auto& [text, up] : choices) {
        // Before C++20 a structured binding cannot be captured directly, so up is copied in by an
        // init-capture.
        QAction* action = Add_Action(this, text, "", [this, up = up] { set_Up_Axis(up); });
        action->setCheckable(true);
        // Only the choice equal to m_Up_Axis starts checked; if none matches, none is checked
        // until the user picks one.
        action->setChecked(up == m_Up_Axis);
        group->addAction(action);
        menu->addAction(action);
    }
    // The front action is "From the File", the first of choices, and only it carries a tip.
    menu->actions().front()->setToolTip("glTF is +Y; FBX and Collada files state theirs; others are taken as +Y");
}

void KxCMainWindow::Create_File_ToolBar()
{
    mp_FileToolBar = New_ToolBar(this, "File");
    mp_FileToolBar->addActions(
        {Add_Button(this, "Open Model", "Open model", KxEnumIcon::Open_Model, [this] { MenuOpnOI_Click(); }),
         Add_Button(this, "Open Animation", "Open animation", KxEnumIcon::Open_Motion, [this] { MenuOpnOV_Click(); }),
         Add_Button(this, "Save", "Save files", KxEnumIcon::Save, [this] { MenuSavImg_Click(); })});
}

void KxCMainWindow::Create_View_ToolBar()
{
    mp_ViewToolBar = New_ToolBar(this, "View");
    // mp_ModelAction and mp_PictureAction must already be made when this runs; their pointers are
    // read here.
    mp_ViewToolBar->addActions({mp_ModelAction, mp_PictureAction});
    // The light panel captioned like the buttons beside it.
    auto* light = new QWidget;
    // The layout's parent is the panel, and addWidget below hands the panel to the toolbar, which
    // then owns it.
    auto* column = new QVBoxLayout(light);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(2);
    mp_OGLLightTrack->setFixedSize(38, 38);
    column->addWidget(mp_OGLLightTrack, 0, Qt::AlignHCenter);
    column->addWidget(new QLabel("Light"), 0, Qt::AlignHCenter);
    light->setToolTip("The light: drag the highlight to where the light should fall; View / Reset Light lights the "
                      "front again");
    mp_ViewToolBar->addWidget(light);
    // Hidden at creation, like the other toolbars made here.
    mp_ViewToolBar->hide();
}

void KxCMainWindow::Create_Image_ToolBar()
{
    mp_ImageToolBar = New_ToolBar(this, "Picture");
    QAction* generate = Add_Button(this, "Orvane Image", "Generate orvane image", KxEnumIcon::Generate,
                                   [this] { ToolBarExecuBtn_Click(); });
    // Like the button, the shortcut acts while the toolbar shows: for a still model.
    generate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mp_ImageToolBar->addAction(generate);
    mp_ImageToolBar->addAction(Add_Button(this, "Settings", "Picture settings: render mode, difficulty, density, splat size",
                                          KxEnumIcon::Configure,
                                          [this] { ToolBarOrvParamBtn_Click(); }));
    // Active_AppItem shows this toolbar for a still model and hides it for a video.
    mp_ImageToolBar->hide();
}

void KxCMainWindow::Create_Video_ToolBar()
{
    // The player sits under the view, as in a video player.
    mp_VideoToolBar = New_ToolBar(this, "Player", Qt::BottomToolBarArea);
    // Arrow keys step, Home and End go to the ends, as in a video player.
    const auto step = [this](const QString& text, const QString& tip, KxEnumIcon icon, Qt::Key key, auto command) {
        // The tooltip names the key: with Qt::Key_Left the Rewind tip reads "Rewind (Left)".
        QAction* action = Add_Button(this, text, tip + " (" + QKeySequence(key).toString() + ")", icon, command);
        action->setShortcut(key);
        return action;
    };
    // Buttons show in the order they are added: Rewind, Start, Play, Record, End, Fwd, then the
    // frame text and Settings.
    mp_VideoToolBar->addActions(
        {step("Rewind", "Rewind", KxEnumIcon::Rewind, Qt::Key_Left, [this] { ToolBarRewBtn_Click(); }),
         step("Start", "Go to the start", KxEnumIcon::Start, Qt::Key_Home, [this] { ToolBarStartBtn_Click(); })});
    Create_Play_Button();
    mp_RecordAction = new QAction("Record", this);
    Set_Icon(mp_RecordAction, KxEnumIcon::Record);
    mp_RecordAction->setToolTip("Save orvane images");
    mp_RecordAction->setCheckable(true);
    // Made by hand because it is checkable: triggered passes the new checked state to
    // ToolBarRecBtn_Click, which unchecks it again when there is no item.
    connect(mp_RecordAction, &QAction::triggered, this, &KxCMainWindow::ToolBarRecBtn_Click);
    mp_VideoToolBar->addActions(
        {mp_RecordAction, step("End", "Go to the end", KxEnumIcon::End, Qt::Key_End, [this] { ToolBarEndBtn_Click(); }),
         step("Fwd", "Forward", KxEnumIcon::Forward, Qt::Key_Right, [this] { ToolBarFwdBtn_Click(); })});
    // The frame shown and the last one, always in sight.
    mp_FrameText = new QLabel;
    // Wide enough for four-digit frame numbers plus 16 pixels, so the label does not change width
    // as the numbers grow.
    mp_FrameText->setMinimumWidth(mp_FrameText->fontMetrics().horizontalAdvance("Frame 0000 / 0000") + 16);
    mp_FrameText->setAlignment(Qt::AlignCenter);
    mp_VideoToolBar->addWidget(mp_FrameText);
    mp_VideoToolBar->addAction(Add_Button(this, "Settings", "Video settings: render mode, difficulty, density, splat size",
                                          KxEnumIcon::Configure,
                                          [this] { ToolBarOrvParamBtn_Click(); }));
    // Animation_Read enables the player once the keyframes are read.
    Enable_Video_ToolBar(false);
    mp_VideoToolBar->hide();
}

void KxCMainWindow::Create_Play_Button()
{
    // A member because Show_Play_Icon swaps its icon between Play and Pause as the timer starts
    // and stops.
    mp_PlayAction = Add_Action(this, "Play", "Play the animation (Space)", [this] { ToolBarPlayBtn_Click(); });
    mp_PlayAction->setShortcut(Qt::Key_Space);
    mp_VideoToolBar->addAction(mp_PlayAction);
    Show_Play_Icon();
    // The frame slider drops down from Play; a right-button press on Play opens the player settings.
    auto* play = qobject_cast<QToolButton*>(mp_VideoToolBar->widgetForAction(mp_PlayAction));
    play->setMenu(Create_AnimeSlider());
    // With MenuButtonPopup a click on the button plays or pauses, and only its arrow drops the
    // slider down.
    play->setPopupMode(QToolButton::MenuButtonPopup);
    play->setMinimumWidth(50);
    play->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(play, &QWidget::customContextMenuRequested, this, [this] { MenuPlayerBtn_Click(); });
}

QMenu* KxCMainWindow::Create_AnimeSlider()
{
    mp_AnimeSlider = new QSlider(Qt::Horizontal);
    // A single frame until Animation_Read sets the maximum to Total_Frames - 1, never below 0.
    mp_AnimeSlider->setRange(0, 0);
    // valueChanged fires for setValue as well, so the driver's Frame_Moved handler also comes
    // through AnimeSlider_ValueChanged during playback.
    connect(mp_AnimeSlider, &QSlider::valueChanged, this, &KxCMainWindow::AnimeSlider_ValueChanged);
    mp_AnimeSliderText = new QLabel("0");
    mp_AnimeSliderText->setFixedWidth(30);
    auto* frame = new QWidget;
    auto* row = new QHBoxLayout(frame);
    row->addWidget(mp_AnimeSliderText);
    row->addWidget(mp_AnimeSlider, 1);
    frame->setMinimumWidth(200);
    // A QWidgetAction lets the menu hold the slider row as one entry.
    auto* item = new QWidgetAction(this);
    item->setDefaultWidget(frame);
    auto* menu = new QMenu(this);
    menu->addAction(item);
    return menu;
}

void KxCMainWindow::Create_Inspectors()
{
    // Pointers to the members, so the loop fills the fields themselves.
    for (KxCInputForm** form : {&mp_MeshParamForm, &mp_AppParamForm, &mp_MeshPropForm, &mp_AppPropForm,
                                &mp_AnimePropForm, &mp_SysParamForm}) {
        *form = new KxCInputForm(this);
        (*form)->set_Static(true);
        // All six inspectors share one handler, which passes the edited object's class description
        // on to the driver.
        connect(*form, &KxCInputForm::Property_Changed, this, &KxCMainWindow::InputForm_PropertyChanged);
    }
}

std::array<KxCInputForm*, 6> KxCMainWindow::Forms() const
{
    // mp_AnimePropForm is the form Target_Of maps to AnimeProp once the other five are ruled out.
    return {mp_MeshParamForm, mp_AppParamForm, mp_MeshPropForm, mp_AppPropForm, mp_AnimePropForm, mp_SysParamForm};
}

} // namespace KxGui
