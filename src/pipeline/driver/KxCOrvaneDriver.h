#pragma once
// The main window's driver state and commands, apart from the window itself:
// the current application item, the load options, the splat textures, the two
// user-facing summary sets; loading a still model with its companion view
// files or an animation with its keyframes (read on a worker thread), the
// Generate command with its five steps, the video's playback steps with their
// per-frame steps and recording, the paint of the main view and of the light
// panel, saving the picture and the view files. The desktop window and the
// command line both drive it through two view panels; the window calls the same
// operations from its menus, player, timer and Record button.
//
// Diagnostics name the main window ("Form1::OrvImg_Create: ..."), the name
// users and scripts know them by.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "mesh/KxCFileAnimation.h"
#include "pipeline/driver/KxBestOf.h"
#include "pipeline/items/KxCAppItem.h"
#include "params/KxCSummaryParams.h"
#include "ui/KxOGLPanelControl.h"
#include "util/KxCCallQueue.h"
#include "util/KxCProgressSink.h"
#include "util/KxCStatus.h"

namespace JdImage {
class JdTexture;
}

namespace OrvaneImage {

class KxCOrvaneDriver : public KxCProgressSink {
public:
    /// Colours given to subject and ground meshes.
    static constexpr KxCColor Subject_Color{255, 255, 255, 255};
    static constexpr KxCColor Ground_Color{240, 240, 240, 255};

    /// A driver whose data and tools are looked up under app_path (the program's folder),
    /// drawing in main_view and taking the shading light from light_view; both must outlive it.
    KxCOrvaneDriver(std::string app_path, KxOGLPanel::KxOGLPanelControl& main_view,
                    KxOGLPanel::KxOGLPanelControl& light_view);
    /// Waits for a keyframe reading still running, disposes the current item with the main
    /// view's context current and gives the progress sink back.
    ~KxCOrvaneDriver() override;
    KxCOrvaneDriver(const KxCOrvaneDriver&) = delete;
    KxCOrvaneDriver& operator=(const KxCOrvaneDriver&) = delete;

    /// Loads the standard splat texture data/circle.png, sets up both panels' paint and
    /// becomes the process's progress sink (AppGlobal::g_Form), showing progress on the sink
    /// the front end installed there before (so one driver at a time).
    void Form_Init();

    // --- State ---------------------------------------------------------------
    KxCAppItem* AppItem() const { return mp_AppItem.get(); }
    /// Load options of still models and of animations.
    KxCIOProp& IOProp() { return m_IOProp; }
    KxCAIOProp& AIOProp() { return m_AIOProp; }
    KxCOIParam& OIParam() { return m_OIParam; }
    KxCOVParam& OVParam() { return m_OVParam; }
    const std::string& AppPath() const { return m_AppPath; }
    std::vector<std::unique_ptr<JdImage::JdTexture>>& TextureList() { return m_TextureList; }
    /// Called with a newly read model (or first keyframe) before its companion view files are
    /// read (a front end frames the model there).
    void set_Model_Loaded_Handler(std::function<void(KxCAppMesh&)> h) { m_Model_Loaded = std::move(h); }
    /// Called on the driver's thread when the keyframe reading has ended, true when it read
    /// the keyframes: a window sets its frame slider's range to the frames, enables its video
    /// toolbar and repaints.
    void set_Animation_Read_Handler(std::function<void(bool)> h) { m_Animation_Read = std::move(h); }
    /// Called when a playback step has moved the frame, with its index: a window moves its
    /// frame slider (m_AnimeSliderSuspend is set meanwhile).
    void set_Frame_Moved_Handler(std::function<void(int)> h) { m_Frame_Moved = std::move(h); }
    /// Called when a playback step has recorded a frame, with its index and its picture: the
    /// composed picture, or the scene picture in the Scene mode.
    void set_Frame_Recorded_Handler(std::function<void(int, const cv::Mat&)> h) { m_Frame_Recorded = std::move(h); }

    /// Calls posted to the driver's thread (progress of the keyframe reader, its end); a
    /// window runs them from its event loop (see KxCCallQueue::set_Wake_Handler).
    KxCCallQueue& Posted_Calls() { return m_Posted; }
    /// True from the start of a keyframe reading until its end has been posted and run.
    bool Reading_Keyframes() const { return m_Reading_Keyframes; }
    /// The keyframe files the last reading skipped (unreadable, or another vertex or face count).
    const std::vector<std::string>& Skipped_Keyframes() const { return m_Skipped_Keyframes; }
    /// The recording targets of a video: composed pictures are m_OrvImgPath + frame +
    /// m_OrvImgExt, scene pictures m_ScnImgPath + frame + ".bmp" (frame of at least three
    /// digits); empty until set.
    const std::string& OrvImgPath() const { return m_OrvImgPath; }
    const std::string& OrvImgExt() const { return m_OrvImgExt; }
    const std::string& ScnImgPath() const { return m_ScnImgPath; }
    /// True while a playback step moves the frame slider, so that its change is not a seek.
    bool AnimeSliderSuspend() const { return m_AnimeSliderSuspend; }
    /// Called before each generation step with its name and index (0 .. Step_Count - 1), so a
    /// window can show how far a generation got.
    using Step_Handler = std::function<void(const std::string& step, int index)>;
    static constexpr int Step_Count = 5;
    void set_Step_Handler(Step_Handler h) { m_Step = std::move(h); }

    // --- Loading ---------------------------------------------------------------
    /// Loads texture pictures into the texture list; unreadable ones are reported and skipped.
    void Create_Textures(const std::vector<std::string>& files);
    /// A new item of the mode with the texture list bound. Needs the main view's context.
    std::unique_ptr<KxCAppItem> Create_AppItem(KxEnumAppMode mode);
    /// Reads a mesh file (evaluating the clip asked for) as the item's subject and current mesh
    /// item; a failure says why the file cannot be read.
    KxCStatus Read_Model(KxCAppItem* item, const KxCIOProp* io, const std::string& path,
                         const KxMesh::KxCClipRequest& clip = {});
    /// Reads and prepares one mesh into item, coloured for its role; a failure (item null) says
    /// why the file cannot be read.
    KxCStatus Create_MeshItem(const std::string& path, const KxCIOProp* io, KxEnumMeshType type, KxCMeshItem*& item,
                              const KxMesh::KxCClipRequest& clip = {});
    /// Makes item current and pushes the summary set of its mode into its parameters.
    void Active_AppItem(KxCAppItem* item);
    /// A still model read into a new item (any type the mesh layer reads), shaded by
    /// importance, with the still summary set pushed into its parameters; neither the current
    /// item nor the views change. Needs the main view's context. A failure says why the file
    /// cannot be read, and leaves item null.
    KxCStatus Open_Still_Item(const KxCIOProp& io, const std::string& path, std::unique_ptr<KxCAppItem>& item);
    /// Opens a still model (Open_Still_Item) as the new current item and reads its companion
    /// camera D/N.view and light D/N_light.view when present. Paints nothing: the caller, done
    /// with the view, paints the light panel, whose paint sets the shading light and repaints
    /// the main view. A failure says why (a file of another type or an unreadable mesh) and
    /// leaves the current item as it was.
    KxCStatus Read_OrvImage(const KxCIOProp* io, const std::string& path);
    /// Hands the current item over to the caller; the driver then has none.
    std::unique_ptr<KxCAppItem> Release_AppItem() { return std::move(mp_AppItem); }
    /// Makes item (from Release_AppItem or Open_Still_Item, made with this driver's textures)
    /// the current item; the one before is disposed of.
    void Adopt_AppItem(std::unique_ptr<KxCAppItem> item);
    /// Reads a view file found beside a model into panel: true when it was read; false when
    /// there is none, or, after telling the user that it is not used and why, when it cannot be
    /// read.
    static bool Read_Companion_View(KxOGLPanel::KxOGLPanelControl& panel, const std::string& file);
    /// Opens an animation as a new current item: one ".ov" description file, one animated
    /// model file (its clip evaluated as clip asks), or keyframe model files in order. Reads
    /// the first keyframe (or the clip's) as the item's mesh and the camera (the description's
    /// line 6, or D/F.view beside the first file F) when present, then starts Read_Animation on
    /// a worker thread and returns at once. The options' Inter_Frames becomes the
    /// description's line 5, or inter_frames when given. Paints nothing (as Read_OrvImage).
    /// One that cannot be opened leaves the current item as it was.
    /// A failure says which in one line: another type, a bad description, an unreadable first
    /// keyframe, a model file without animation, or frames whose poses would pass kMax_Pose_Bytes.
    KxCStatus Read_OrvVideo(KxCAIOProp* io, const std::vector<std::string>& paths,
                            std::optional<int> inter_frames = std::nullopt, const KxMesh::KxCClipRequest& clip = {});
    /// The worker's part: reads the keyframes (or takes those the mesh's file gave) into the
    /// item's current mesh and interpolates the frames, then posts the end (the animation
    /// properties, the failure message, the handler).
    void Read_Animation(KxCAppItem* item, const KxCAIOProp* io, const std::vector<std::string>& paths);
    /// Progress of the loaders: shown on the front end's sink on the driver's thread, posted
    /// there from any other thread.
    void ProgressBar_Init(const std::string& text, int min, int max, int value) override;
    void ProgressBar_Update(const std::string& text, int value) override;

    // --- Parameter edits -------------------------------------------------------
    /// Copies the summary set of the item's mode into its current mesh item's and its own
    /// detailed parameters; nothing without an item with a current mesh item.
    void Param_Sys2App(KxCAppItem* item);
    /// Copies the other way, from the detailed parameters into the summary set of the item's mode.
    void Param_App2Sys(KxCAppItem* item);
    /// What an edit in an inspector showing an object of class type does, with the main view's
    /// context current: mesh properties update the mesh; detailed parameters go into the summary
    /// set and make the next video frame sample afresh; summary sets go into the detailed
    /// parameters (the video set also samples afresh); then the main view repaints. Animation
    /// properties act only when next read. Nothing without a current item with a mesh item.
    void InputForm_PropertyChanged(const KxCClassDesc& type);

    // --- Generation --------------------------------------------------------------
    /// Captures and locks the view, runs the still sequence, switches to the composed picture
    /// (shown at the view's next paint), prints the timings and unlocks. With the still summary
    /// set's Best_Of above 1 it makes that many variants and keeps the best (Generate_Best_Of).
    /// A failure says why: no item, the first step that failed.
    KxCStatus Generate_Picture();
    /// The Generate command: Generate_Picture; true when it made the picture (the window
    /// ignores it; the user has been told why it did not).
    bool ToolBarExecuBtn_Click();
    /// Whether the reason a generation, a frame or a save failed is also shown to the user
    /// (AppGlobal::g_Message) where it fails, as the window wants (the default), or only
    /// returned (Failure), as a library caller wants.
    void set_Tell_User(bool tell) { m_Tell_User = tell; }
    /// Why the last generation, video frame or save failed; done when it did not.
    const KxCStatus& Failure() const { return m_Failure; }
    /// Makes count variants of the view from the seeds AppGlobal::g_Seed, + 1, ..., measures
    /// each, and leaves the item holding the one Choose_Variant keeps (made again from its
    /// seed); the seed setting is left as it was. False when no variant could be kept.
    bool Generate_Best_Of(int count);
    /// The variants the last Generate_Best_Of tried, and the index of the one it kept (-1: none).
    const std::vector<KxCVariant>& Variants() const { return m_Variants; }
    int Kept_Variant() const { return m_Kept_Variant; }
    /// The still sequence: Sample, Parameterize, Texture, Analyze, Stamp, timed; stops at the
    /// first failing step after logging its line and keeping its reason (Failure).
    bool OrvImg_Create(KxCAppItem* app, KxCMeshItem* mesh);
    bool OrvImg_Sample(KxCMeshItem* mesh);
    bool OrvImg_Parameterize(KxCMeshItem* mesh);
    bool OrvImg_Texture(KxCAppItem* app, KxCMeshItem* mesh);
    bool OrvImg_Analyze(KxCMeshItem* mesh);
    bool OrvImg_Stamp(KxCAppItem* app, KxCMeshItem* mesh);

    // --- Video ---------------------------------------------------------------------
    /// The per-frame sequence, as OrvImg_Create with the video steps: the first frame (or one
    /// without splats to move) samples afresh with the random sampler, later frames move the
    /// previous frame's splats with the motion sampler.
    bool OrvVideo_Create(KxCAppItem* app, KxCMeshItem* mesh, bool first_frame);
    bool OrvVideo_Sample(KxCMeshItem* mesh, bool first_frame);
    bool OrvVideo_Parameterize(KxCMeshItem* mesh);
    bool OrvVideo_Texture(KxCAppItem* app, KxCMeshItem* mesh);
    bool OrvVideo_Analyze(KxCMeshItem* mesh);
    bool OrvVideo_Stamp(KxCAppItem* app, KxCMeshItem* mesh);
    /// A playback step: moves the frame by mode, then (unless the item shows the Scene mode)
    /// generates it in the view of the last paint, printing its timings, and clears First_Frame;
    /// when Record is set it saves the frame's pictures (a frame that failed is not recorded).
    /// True when the frame was generated (or not asked for) and recorded as asked. Nothing
    /// happens, false, without items or while keyframes are being read.
    bool OrvVideo_Playback(KxCAppItem* app, KxCMeshItem* mesh, KxEnumPlaybackMode mode);
    /// The same step to the frame index.
    bool OrvVideo_Goto(KxCAppItem* app, KxCMeshItem* mesh, int frame);
    /// The playback timer's tick: a Playback step on the current item. False when a playback
    /// that does not loop has reached its last frame: the timer stays stopped and Record is
    /// cleared. Without an item, false.
    bool Timer_Tick();
    /// The frame slider moved to value: unless a playback step moves it, the mesh goes to that
    /// frame without generating it, and the view repaints.
    void AnimeSlider_ValueChanged(int value);
    /// The Record button: playback steps save their pictures while it is checked.
    void ToolBarRecBtn_Click(bool checked);
    /// Records into file's folder D, name N and extension E: D/N_kkk + E and, with
    /// scene_pictures, D/scn_N_kkk.bmp.
    void Set_Record_Paths(const std::string& file, bool scene_pictures = true);
    /// The files a recording writes for frame (Set_Record_Paths; "" before it).
    std::string Orvane_Picture_Name(int frame) const;
    std::string Scene_Picture_Name(int frame) const;
    /// The video save command: records into file, samples afresh, stops looping, shows the
    /// composed picture and records frame 0 at once (the player records the others).
    void OrvVideo_Save(KxCAppItem* item, const std::string& file);


    // --- Painting ------------------------------------------------------------------
    /// Paint of the main view: the picture while it shows it (Shows_Picture); else refreshes the
    /// unlocked parts of the projector and draws the item's shaded model.
    void OGLPanel_Paint();
    /// Set-up of the light panel: camera from (0, 0, 1) at the origin.
    void OGLLightTrack_Load();
    /// Paint of the light panel: the shading light follows its pose, and the sphere shows it lit
    /// as the main view sees it; repaints the main view.
    void OGLLightTrack_Paint();

    // --- The picture -------------------------------------------------------------
    /// True when the current item has a picture to show: Generate made it, or a playback step
    /// made the frame the animation shows now.
    bool Has_Picture() const;
    /// The picture's width and height in pixels, the view's size when it was made (0, 0 without one).
    std::array<int, 2> Picture_Size() const;
    /// True when the main view shows the picture: asked for, there is one, and the render mode
    /// is not Scene. The picture is drawn as made, in its own view and size, and shown scaled
    /// down to fit the view when it is larger. Otherwise the view shows the shaded model.
    bool Shows_Picture() const;
    /// Asks the main view to show the picture (on) or the shaded model; asking for the picture
    /// in the Scene mode switches the render mode of the item and of its summary set to Orvane.
    /// A new picture asks for itself. The caller repaints.
    void Show_Picture(bool on);
    /// True when there is a picture and the camera, the light or a generation parameter has
    /// changed since it was made.
    bool Picture_Out_Of_Date() const;
    /// Saves what the main view shows (the picture as made while it shows it, else the shaded
    /// model as the last paint of the view showed it), as Save_Image does.
    bool Save_Shown(KxCAppItem* item, const std::string& file, std::string* written = nullptr);

    // --- Saving --------------------------------------------------------------------
    /// Draws the mode off-screen in the projector's view and saves it: ".png" and ".bmp"
    /// directly; otherwise the Scene mode writes D/N.bmp and the other modes trace the picture
    /// into ".eps", ".svg" or ".pdf". The file written is stored in written, the picture drawn
    /// (8-bit BGR, top row first) in drawn. False (nothing written; the reason kept in Failure
    /// and told to the user) when the view, the path or the tracer fails.
    bool Save_Image(KxCAppItem* item, const std::string& file, KxEnumOrvaneMode mode, std::string* written = nullptr,
                    cv::Mat* drawn = nullptr);
    /// The camera of the main view and the light panel's pose read from and saved to view
    /// files. A failure tells the user "Read NAME failed" or "Save NAME failed"; a read
    /// repaints what it changed.
    bool MenuOpnCam_Click(const std::string& file);
    bool MenuSavCam_Click(const std::string& file);
    bool MenuOpnLight_Click(const std::string& file);
    bool MenuSavLight_Click(const std::string& file);

private:
    using KxCStep = std::function<bool()>;
    /// Logs the diagnostic line "Form1::function: message" and keeps "function: message" as
    /// the Failure unless a step has kept a reason already; returns false.
    bool Fail(const char* function, const std::string& message);
    /// Keeps reason, which the user can act on, as the Failure (replacing a diagnostic kept
    /// before) and tells the user when asked to (set_Tell_User); returns false.
    bool Refuse(const std::string& reason);
    /// Forgets the Failure kept before, at the start of a generation, a frame or a save.
    void Clear_Failure();
    /// True when the projector's viewport is a view size the program makes; else refuses
    /// with the limit it passes.
    bool View_Size_Fits();
    /// The five steps in order, timed as the Generate command times them; "function" names
    /// the sequence in the failure lines, step_names the steps. Nothing runs in a view
    /// View_Size_Fits refuses.
    bool Run_Steps(const char* function, const char* const step_names[5], const KxCStep steps[5]);
    /// Installs a new mask for the item, and a new empty splat container when fresh, then
    /// makes the mask for the view; false after its lines when that fails.
    bool Begin_Sample(const char* function, KxCMeshItem* item, bool fresh);
    bool Parameterize_Step(const char* function, KxCMeshItem* item);
    bool Texture_Step(const char* function, KxCAppItem* app, KxCMeshItem* item);
    bool Analyze_Step(const char* function, KxCMeshItem* item, bool video);
    bool Stamp_Step(const char* function, KxCAppItem* app, KxCMeshItem* item);
    /// The stamp step with quilting on: the background quilted from the object's drawn picture.
    bool Quilt_Step(const char* function, KxCAppItem* app, KxCMeshItem* item);
    /// One generation of the still sequence in the captured view, timed.
    bool Generate_Once();
    /// The rest of a playback step once the frame has moved.
    bool Frame_Step(KxCAppItem* app, KxCMeshItem* mesh);
    /// Generates the current frame, timed, printing the frame's and (when made) the steps'
    /// timings; clears First_Frame.
    bool Generate_Frame(KxCAppItem* app, KxCMeshItem* mesh);
    /// Saves the recorded pictures of the current frame; false after its line.
    bool Record_Frame(KxCAppItem* app, KxCMeshItem* mesh, bool generated);
    /// Waits for a keyframe reading and runs what it posted, so that no worker writes into a
    /// mesh about to go.
    void Finish_Keyframe_Reading();
    /// Reads the mesh at path into a new item of mode, the current item untouched; a failure
    /// says why and leaves item null.
    KxCStatus Read_Subject(KxEnumAppMode mode, const KxCIOProp* io, const std::string& path,
                           std::unique_ptr<KxCAppItem>& item, const KxMesh::KxCClipRequest& clip = {});
    /// Makes item the current one, disposing the old one (after any keyframe reading) with the
    /// main view's context current, and forgets the picture.
    void Replace_AppItem(std::unique_ptr<KxCAppItem> item);
    /// The item's generation parameters as text, to tell whether a picture is out of date.
    std::string Generation_Settings() const;
    /// Keeps the view just generated in (the projector's) as the picture's and asks to show it.
    void Keep_Picture(int frame);
    /// Draws the picture in its own view and shows it scaled to fit the main view.
    void Paint_Picture();
    /// The end of a keyframe reading, on the driver's thread.
    void Animation_Read(KxCMeshItem* mesh, bool read, std::vector<std::string> skipped);

    std::string m_AppPath;
    KxOGLPanel::KxOGLPanelControl& m_MainView;
    KxOGLPanel::KxOGLPanelControl& m_LightView;
    std::unique_ptr<KxCAppItem> mp_AppItem;
    KxCIOProp m_IOProp;
    KxCAIOProp m_AIOProp;
    std::vector<std::unique_ptr<JdImage::JdTexture>> m_TextureList;
    KxCOIParam m_OIParam;
    KxCOVParam m_OVParam;
    std::string m_OrvImgPath;
    std::string m_OrvImgExt;
    std::string m_ScnImgPath;
    bool m_AnimeSliderSuspend = false;
    std::function<void(KxCAppMesh&)> m_Model_Loaded;
    std::function<void(bool)> m_Animation_Read;
    std::function<void(int)> m_Frame_Moved;
    std::function<void(int, const cv::Mat&)> m_Frame_Recorded;
    KxCProgressSink* mp_Display = nullptr;
    KxCCallQueue m_Posted;
    std::thread m_Reader;
    bool m_Reading_Keyframes = false;
    std::vector<std::string> m_Skipped_Keyframes;
    Step_Handler m_Step;
    std::vector<KxCVariant> m_Variants;
    int m_Kept_Variant = -1;
    bool m_Tell_User = true;
    KxCStatus m_Failure;
    bool m_Refused = false; // m_Failure holds a reason the user can act on, not a diagnostic
    /// The view a picture was made in, its frame (-1 for a still), the poses of both panels
    /// and the generation parameters then.
    struct KxCPicture {
        std::array<int, 4> Viewport;
        std::array<double, 16> Projection;
        std::array<double, 16> Modelview;
        int Frame = -1;
        KxOGLPanel::KxCMatrix4d Camera;
        double Zoom = 1.0;
        KxOGLPanel::KxCMatrix4d Light;
        std::string Settings;
    };
    std::optional<KxCPicture> m_Picture;
    bool m_Show_Picture = false;
};

} // namespace OrvaneImage
