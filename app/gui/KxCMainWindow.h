#pragma once
// The desktop window: menus, the file, view, image and video toolbars, the main view
// and the light panel, the status strip and six inspectors. It owns the driver
// (the window's state and commands without the window) and routes every user
// action to it; it is the progress sink of the program, re-posting calls made
// on other threads to its own.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>
#include <string>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "util/KxCProgressSink.h"

class QLabel;
class QMenu;
class QSettings;
class QSlider;
class QToolBar;

namespace KxGui {

class KxCGLPanel;
class KxCInputForm;
class KxCLogDialog;
class KxCMessageDialog;
class KxCRecentFiles;
class KxCStatusStrip;
class KxCThemes;

/// The object an inspector shows: its class, the object and one of its class as a new one
/// starts (for the defaults), or nothing.
struct KxCInspectorTarget {
    const OrvaneImage::KxCClassDesc* Desc = nullptr;
    void* Object = nullptr;
    std::shared_ptr<void> Defaults;
};

class KxCMainWindow : public QMainWindow, public KxCProgressSink {
    Q_OBJECT
public:
    /// The window of a program whose data/ and utils/ lie in app_path.
    explicit KxCMainWindow(const std::string& app_path);
    /// Releases the driver's item and textures while the views' contexts still exist.
    ~KxCMainWindow() override;

    /// Why the command line's files cannot be opened ("" when they can): one file, or two or
    /// more keyframes of an animation (model files of any type the mesh layer reads).
    static QString Start_Files_Problem(const QStringList& files);
    /// Opens the command line's files as soon as the main view is ready: one ".ov" description
    /// or several keyframe files as an animation, one other file as a still model.
    void Open_At_Start(const QStringList& files);

    // --- Parts, for the commands' callers and the tests ----------------------------
    OrvaneImage::KxCOrvaneDriver& Driver() { return *mp_Driver; }
    KxCGLPanel* OGLPanel() const { return mp_OGLPanel; }
    KxCGLPanel* OGLLightTrack() const { return mp_OGLLightTrack; }
    KxCStatusStrip* Status_Strip() const { return mp_Status; }
    QToolBar* Image_ToolBar() const { return mp_ImageToolBar; }
    QToolBar* View_ToolBar() const { return mp_ViewToolBar; }
    /// The View commands: show the shaded model, show the picture.
    QAction* Model_Action() const { return mp_ModelAction; }
    QAction* Picture_Action() const { return mp_PictureAction; }
    QToolBar* Video_ToolBar() const { return mp_VideoToolBar; }
    QSlider* AnimeSlider() const { return mp_AnimeSlider; }
    QLabel* AnimeSlider_Text() const { return mp_AnimeSliderText; }
    /// The video toolbar's "Frame k / last".
    QLabel* Frame_Text() const { return mp_FrameText; }
    /// True while the playback timer runs.
    bool Playing() const { return m_Timer.isActive(); }
    KxCInputForm* MeshParamForm() const { return mp_MeshParamForm; }
    KxCInputForm* AppParamForm() const { return mp_AppParamForm; }
    KxCInputForm* MeshPropForm() const { return mp_MeshPropForm; }
    KxCInputForm* AppPropForm() const { return mp_AppPropForm; }
    KxCInputForm* SysParamForm() const { return mp_SysParamForm; }
    /// True once the main view's context exists and the driver is set up.
    bool Ready() const { return m_Ready; }
    /// The log of the program's diagnostics, step timings and warnings (Help / Log).
    KxCLogDialog* Log() const { return mp_Log; }

    // --- File commands ---------------------------------------------------------------
    /// File / Open / OI Data and Open Model: a still model chosen in a dialog.
    void MenuOpnOI_Click();
    /// Opens a still model (any type the mesh layer reads) as the current item with its
    /// companion view files and shows it; false when it could not be read: the current item
    /// stays, and the status strip and a dialog say why.
    bool Open_Model(const QString& file);
    /// The load option File / Up Axis: the up axis of the files opened from now on (File: each
    /// file's own); a still model shown is opened again with it.
    void set_Up_Axis(OrvaneImage::KxEnumUpAxis up);
    OrvaneImage::KxEnumUpAxis Up_Axis() const { return m_Up_Axis; }
    /// File / Open / OV Data and Open Animation: an animation chosen in a dialog, one ".ov"
    /// description file, one animated model file or keyframe model files.
    void MenuOpnOV_Click();
    /// Opens an animation (Read_OrvVideo) as the current item and shows its first keyframe; its
    /// other keyframes are read on a worker thread, and the player waits for them. False when the
    /// first keyframe or the description could not be read: then as for Open_Model.
    bool Open_Animation(const QStringList& files);
    /// File / Save / Image and Save: saves the picture of a still item, or records a video.
    void MenuSavImg_Click();
    /// Saves the item's picture in its render mode to a file chosen in a dialog.
    void OrvImg_Save(OrvaneImage::KxCAppItem* item);
    /// Records the video into the names of a file chosen in a dialog (Start_Recording); nothing
    /// while its keyframes are read.
    void OrvVideo_Save(OrvaneImage::KxCAppItem* item);
    /// The video save command into file's folder D, name N and type E: playback stops, Record is
    /// checked, frame 0 is made afresh and recorded as D/N_000 + E and D/scn_N_000.bmp, and
    /// pressing Play records the frames after it until the last.
    void Start_Recording(OrvaneImage::KxCAppItem* item, const QString& file);
    /// Saves the item's picture in its render mode to file, whose type says how (.eps, .svg and
    /// .pdf traced; .png and .bmp as drawn); a message tells the user when it failed.
    void Save_Picture(OrvaneImage::KxCAppItem* item, const QString& file);
    /// File / Open and Save / Camera and Light: the main view's or the light panel's pose
    /// from or to a view file chosen in a dialog.
    void MenuOpnCam_Click();
    void MenuSavCam_Click();
    void MenuOpnLight_Click();
    void MenuSavLight_Click();
    /// Reads a view file into panel; a message names the file when it cannot be read.
    bool Read_View_File(KxCGLPanel& panel, const QString& file);
    /// Files dropped on the main view: two or more model files open as the keyframes of an
    /// animation; else by the first file's extension, a model file (any case) opens as a
    /// still model, ".ov" opens the animation it describes and ".view" sets the camera (both
    /// as written); anything else does nothing.
    void OGLPanel_DragDrop(const QStringList& files);
    /// Files dropped on the light panel: a ".view" file sets the light.
    void OGLLightTrack_DragDrop(const QStringList& files);

    // --- Generation and inspectors -------------------------------------------------
    /// Generate: the five steps on the current view, each shown in the status strip.
    void ToolBarExecuBtn_Click();
    /// The mesh and application parameter inspectors.
    void MenuParamBtn_Click();
    /// The mesh and application property inspectors.
    void MenuRenderBtn_Click();
    /// The animation properties inspector.
    void MenuPlayerBtn_Click();
    /// The summary set of the item's mode.
    void ToolBarOrvParamBtn_Click();
    /// An edit in an inspector: the driver acts by the object's class; every open inspector
    /// then shows the values again (summary and detailed sets follow each other).
    void InputForm_PropertyChanged(const OrvaneImage::KxCClassDesc& type);
    /// The window's part of making item current: caption, save command text, toolbars by its
    /// mode, visible inspectors bound to its objects (the others let go of the old item's).
    void Active_AppItem(OrvaneImage::KxCAppItem* item);

    // --- Player ------------------------------------------------------------------------
    /// Play: starts or stops the playback timer with the animation's interval.
    void ToolBarPlayBtn_Click();
    /// The playback timer: one playback step, then the timer again, unless a playback that does
    /// not loop has reached its last frame: then it stays stopped and recording ends.
    void Timer_Tick();
    /// Rewind, Start, End and Fwd: a playback step one frame back, to the first frame, to the
    /// last one, one frame on.
    void ToolBarRewBtn_Click();
    void ToolBarStartBtn_Click();
    void ToolBarEndBtn_Click();
    void ToolBarFwdBtn_Click();
    /// A playback step of the current item by mode (the frame made, and recorded when Record is
    /// checked), in the view as it is now; nothing without an item with a mesh.
    void OrvVideo_Playback(OrvaneImage::KxEnumPlaybackMode mode);
    /// Record: the button's checked state becomes the item's Record.
    void ToolBarRecBtn_Click(bool checked);
    /// The frame slider moved: its text shows the value; a move by the user shows that frame
    /// without generating it.
    void AnimeSlider_ValueChanged(int value);

    // --- View ------------------------------------------------------------------------
    /// View / Model: the view shows the shaded model.
    void Show_Model();
    /// View / Picture: the view shows the picture as made, scaled down to fit; an animation's
    /// frame is made first when it has none.
    void Show_Picture();
    /// View / Reset Light: the light falls from the front again, as at the start.
    void Reset_Light();

    // --- Status and progress -----------------------------------------------------------
    /// The progress sink: the application status and the bar; callable from any thread.
    void ProgressBar_Init(const std::string& text, int min, int max, int value) override;
    void ProgressBar_Update(const std::string& text, int value) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// A new palette for the application: the icons and the light panel's background are drawn
    /// in its colours.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (KxCMainWindow.cpp) and layout (KxWindowLayout.cpp).
    void Form_GUI();
    void Form_Init();
    void Form_Release();
    void Open_Start_Files();
    void Create_Menus();
    void Create_Up_Axis_Menu(QMenu* menu);
    void Create_View_Controls(QMenu* view_menu);
    void Create_View_ToolBar();
    void Create_File_ToolBar();
    void Create_Image_ToolBar();
    void Create_Video_ToolBar();
    void Create_Play_Button();
    QMenu* Create_AnimeSlider();
    void Create_Inspectors();
    void Load_Settings();
    /// The light panel's background follows the toolbar's colour.
    void Match_Light_Panel();
    void Save_Settings() const;
    void About();
    // Inspectors (KxWindowInspectors.cpp).
    KxCInspectorTarget Target_Of(const KxCInputForm* form, OrvaneImage::KxCAppItem* item);
    void Open_Inspector(KxCInputForm* form);
    void Init_InputForm(KxCInputForm* form, const KxCInspectorTarget& target, QSize size, const QString& caption);
    void Place_Inspector(KxCInputForm* form);
    QRect Frame_Of(const QWidget* form) const;
    void Refresh_Inspectors();
    std::array<KxCInputForm*, 6> Forms() const;
    // Files (KxWindowFiles.cpp).
    /// Says in the status strip and in one dialog that file could not be opened, and why.
    void Open_Failed(const QString& file, const QString& why);
    QString Open_File_Name(const QString& title, const QString& filter);
    QStringList Open_File_Names(const QString& title, const QString& filter);
    void Open_Files(const QStringList& files);
    QString Save_File_Name(const QString& title, const QStringList& filters);
    void Save_View_File(KxCGLPanel& panel, const QString& file);
    // Generation (KxWindowGenerate.cpp).
    /// Paints the shaded model and the light now, so the steps work on the view as it is.
    void Capture_View();
    /// What the status strip says after a generation: done, or which variant Best_Of kept.
    std::string Done_Text() const;
    // Player (KxWindowPlayer.cpp).
    void Attach_Player();
    void Animation_Read(bool read);
    void Show_Play_Icon();
    void Enable_Video_ToolBar(bool on);
    /// Makes frame of the animation in the view as it is now and shows it.
    void Make_Frame(int frame);
    /// The video toolbar's frame text follows the frame shown.
    void Show_Frame();
    // View (KxWindowView.cpp).
    /// The camera or the light moved: the view shows the model.
    void View_Moved();
    /// The toggle, the status strip's view state and the title follow what the view shows.
    void Show_View_State();

    KxCGLPanel* mp_OGLPanel;
    KxCGLPanel* mp_OGLLightTrack;
    std::unique_ptr<OrvaneImage::KxCOrvaneDriver> mp_Driver;
    KxCStatusStrip* mp_Status;
    KxCThemes* mp_Themes;
    KxCMessageDialog* mp_Messages;
    KxCLogDialog* mp_Log;
    KxCRecentFiles* mp_RecentFiles = nullptr;
    QToolBar* mp_FileToolBar = nullptr;
    QToolBar* mp_ImageToolBar = nullptr;
    QToolBar* mp_VideoToolBar = nullptr;
    QToolBar* mp_ViewToolBar = nullptr;
    QAction* mp_ModelAction = nullptr;
    QAction* mp_PictureAction = nullptr;
    QAction* mp_SaveImageAction = nullptr;
    QAction* mp_PlayAction = nullptr;
    QAction* mp_RecordAction = nullptr;
    QSlider* mp_AnimeSlider = nullptr;
    QLabel* mp_AnimeSliderText = nullptr;
    QLabel* mp_FrameText = nullptr;
    QTimer m_Timer;
    KxCInputForm* mp_MeshParamForm = nullptr;
    KxCInputForm* mp_AppParamForm = nullptr;
    KxCInputForm* mp_MeshPropForm = nullptr;
    KxCInputForm* mp_AppPropForm = nullptr;
    KxCInputForm* mp_AnimePropForm = nullptr;
    KxCInputForm* mp_SysParamForm = nullptr;
    QString m_File_Name; ///< the name of the file the current item was opened from
    int m_Recorded_Frame = -1; ///< the frame a playback step recorded last
    QString m_Last_Folder;
    QStringList m_Start_Files;
    OrvaneImage::KxEnumUpAxis m_Up_Axis = OrvaneImage::KxEnumUpAxis::File;
    bool m_Ready = false;
};

} // namespace KxGui
