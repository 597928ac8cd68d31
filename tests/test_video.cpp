// The video half of the driver, headless at 320 x 240: opening an animation
// with its keyframes read on a worker, the playback steps in every mode, the
// per-frame samplers, recording and what stops a frame from being recorded.
#include <gtest/gtest.h>

#include <OpenMesh/Core/IO/MeshIO.hh>

#include <iostream>
#include <sstream>
#include <thread>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxModelLoading.h"
#include "splats/KxSplatCarryOver.h"
#include "test_support.h"
#include "ui/KxViewFraming.h"

using namespace orvane_test;
using namespace OrvaneImage;

namespace {

// The main view's size; recorded pictures are checked against it.
constexpr int kW = 320, kH = 240;

// Animations are read from the source tree's data folder, so tests need ORVANE_SOURCE_DIR set at
// build time.
std::string Animation(const std::string& name) { return std::string(ORVANE_SOURCE_DIR) + "/data/animations/" + name; }

/// Progress calls with the thread each came on.
class ThreadSink : public KxCProgressSink {
public:
    // Init and Update are recorded the same way, text and thread, so order and thread can be
    // checked without telling them apart.
    void ProgressBar_Init(const std::string& text, int, int, int) override { Add(text); }
    void ProgressBar_Update(const std::string& text, int) override { Add(text); }
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;

private:
    void Add(const std::string& text)
    {
        texts.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
};

/// The messages the user is shown.
class MessageSink : public KxCMessageSink {
public:
    // Collects each message in order, so a test can compare the full list of what the user would
    // have been shown.
    void Show_Message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

/// A driver on a 320 x 240 main view and a light panel, showing progress on a sink.
class Video : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The progress sink is installed before the driver is made, so progress from Form_Init
        // onward reaches it.
        AppGlobal::g_Form = &progress;
        view = KxOGLPanel::KxCHeadlessPanel::Create(kW, kH);
        light = KxOGLPanel::KxCHeadlessPanel::Create(64, 64);
        // Without a headless OpenGL context no driver can be made; the failed assertion ends
        // SetUp, and gtest then skips the test body.
        ASSERT_TRUE(view && light) << "a headless OpenGL context is required (Mesa EGL)";
        driver = std::make_unique<KxCOrvaneDriver>(ORVANE_SOURCE_DIR, *view, *light);
        driver->Form_Init();
        // Each loaded model is framed in the main view, so the camera sees the whole mesh before
        // any frame is made.
        driver->set_Model_Loaded_Handler([this](KxCAppMesh& mesh) {
            KxOGLPanel::Frame_Box(*view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0, 0);
        });
        driver->AIOProp() = Animation_Options();
    }
    void TearDown() override
    {
        // The driver is destroyed while g_Form still points at this fixture's sink, and the
        // pointer is cleared before the sink member itself is destroyed.
        driver.reset();
        AppGlobal::g_Form = nullptr;
    }

    /// Opens an animation, waits for its keyframes as the window's player does, and lets the
    /// light panel set the shading light.
    void Open(const std::vector<std::string>& paths, std::optional<int> inter_frames = std::nullopt)
    {
        // inter_frames of 0 gives one frame per key; with nothing given, the animation's own
        // setting applies, as in cactus.ov's three frames between keys.
        ASSERT_TRUE(driver->Read_OrvVideo(&driver->AIOProp(), paths, inter_frames));
        // Keyframes are read on a worker; running posted calls here until reading ends is what
        // delivers progress and finishes the mesh on this thread.
        driver->Posted_Calls().Run_Until([this] { return !driver->Reading_Keyframes(); });
        // Repainting the light panel is what sets the shading light used by later frames.
        light->Repaint();
    }

    KxCAppItem& Item() { return *driver->AppItem(); }
    KxCMeshItem& Mesh_Item() { return *Item().CurMeshItem(); }
    KxCAppMesh& Mesh() { return *Mesh_Item().Mesh(); }

    /// A playback step, its timing lines kept in out.
    bool Step(KxEnumPlaybackMode mode)
    {
        // Playback prints timing lines to stdout; they are captured into out so tests can check
        // them and keep the log quiet.
        testing::internal::CaptureStdout();
        const bool done = driver->OrvVideo_Playback(&Item(), &Mesh_Item(), mode);
        out = testing::internal::GetCapturedStdout();
        return done;
    }
    bool Goto(int frame)
    {
        testing::internal::CaptureStdout();
        // Goto jumps straight to a frame and makes it, capturing output the same way Step does.
        const bool done = driver->OrvVideo_Goto(&Item(), &Mesh_Item(), frame);
        out = testing::internal::GetCapturedStdout();
        return done;
    }

    FixRand fix{true};
    ThreadSink progress;
    std::string out;
    std::unique_ptr<KxOGLPanel::KxCHeadlessPanel> view, light;
    std::unique_ptr<KxCOrvaneDriver> driver;
};

/// Writes one keyframe per centre: the same sphere of radius 0.5, moved.
std::vector<std::string> Sphere_Keys(const TempDir& dir, const std::vector<OpenMesh::Vec3d>& centres)
{
    // Uses EXPECT rather than ASSERT for the write, since gtest allows ASSERT only in functions
    // that return void.
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        KxMesh::KxCMesh sphere;
        Make_Sphere(sphere, 0.5, 3, centres[i]);
        paths.push_back((dir / ("ball_" + std::to_string(i) + ".obj")).string());
        EXPECT_TRUE(OpenMesh::IO::write_mesh(sphere, paths.back()));
    }
    return paths;
}

} // namespace

TEST_F(Video, RecordedNamesHaveAtLeastThreeDigits)
{
    // With no record path set, no picture name is formed.
    EXPECT_EQ(driver->Orvane_Picture_Name(3), "");
    // The path is split into a prefix ending in an underscore plus the extension; scene pictures
    // get a scn_ prefix and always a .bmp extension.
    driver->Set_Record_Paths("/out/dir/walk.eps");
    EXPECT_EQ(driver->OrvImgPath(), "/out/dir/walk_");
    EXPECT_EQ(driver->OrvImgExt(), ".eps");
    EXPECT_EQ(driver->ScnImgPath(), "/out/dir/scn_walk_");
    // Frame numbers are padded to three digits; 1000 needs four and is written in full.
    const struct { int frame; const char* picture; const char* scene; } cases[] = {
        {3, "/out/dir/walk_003.eps", "/out/dir/scn_walk_003.bmp"},
        {999, "/out/dir/walk_999.eps", "/out/dir/scn_walk_999.bmp"},
        {1000, "/out/dir/walk_1000.eps", "/out/dir/scn_walk_1000.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(driver->Orvane_Picture_Name(c.frame), c.picture);
        EXPECT_EQ(driver->Scene_Picture_Name(c.frame), c.scene);
    }
    // With false, no scene name is formed, and a bare file name stays relative.
    driver->Set_Record_Paths("walk.png", false);
    EXPECT_EQ(driver->Orvane_Picture_Name(7), "walk_007.png");
    EXPECT_EQ(driver->Scene_Picture_Name(7), "");
}

TEST_F(Video, KeyframeProgressReachesTheSinkOnTheDriversThread)
{
    std::vector<bool> ends;
    driver->set_Animation_Read_Handler([&](bool read) { ends.push_back(read); });
    Open({Animation("cactus.ov")});
    // The keyframes are read on a worker, yet every progress call arrives on the test thread.
    for (const std::thread::id id : progress.threads) EXPECT_EQ(id, std::this_thread::get_id());
    std::size_t at = 0;
    for (const char* text : {"Reading the first keyframe...done", "Reading keyframe files...", "Read keyframe files done",
                             "Interpolating animation...", "Interpolate animation done"}) {
        // Each search starts where the last one matched, so the five texts must appear in this
        // order, with other texts allowed between them.
        at = std::find(progress.texts.begin() + at, progress.texts.end(), text) - progress.texts.begin();
        EXPECT_LT(at, progress.texts.size()) << text << " missing or out of order";
    }
    EXPECT_EQ(ends, std::vector<bool>{true});
    // Ten keys with three frames between neighbours.
    EXPECT_EQ(Mesh().Total_Frames(), 37);
    EXPECT_EQ(Mesh_Item().AnimeProp().Total_Frames(), 37);
    EXPECT_EQ(Mesh_Item().AnimeProp().Total_Keys(), 10);
    EXPECT_TRUE(driver->Skipped_Keyframes().empty());
}

TEST_F(Video, OpeningAgainWhileKeyframesAreReadFinishesTheFirstReadingFirst)
{
    std::vector<int> frames;
    driver->set_Animation_Read_Handler([&](bool) { frames.push_back(Mesh().Total_Frames()); });
    // This read is not waited for; opening again must finish it first, so the read handler fires
    // for cactus.ov before the second animation.
    ASSERT_TRUE(driver->Read_OrvVideo(&driver->AIOProp(), {Animation("cactus.ov")}));
    Open({Animation("cactus_0.obj"), Animation("cactus_9.obj")}, 0);
    // 37 from cactus.ov; 2 from two keys with no frames between them.
    EXPECT_EQ(frames, (std::vector<int>{37, 2}));
}

TEST_F(Video, FirstFrameSamplesAfreshAndLaterFramesMoveItsSplats)
{
    Open({Animation("cactus.ov")});
    Item().AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    // First_Frame is true before any frame has been made, which makes the first frame sample
    // afresh.
    ASSERT_TRUE(Item().First_Frame());
    ASSERT_TRUE(Goto(0)) << out;
    EXPECT_FALSE(Item().First_Frame());
    // Only the fresh sampling prints this timing line.
    EXPECT_NE(out.find("Create orvane frame Timing : "), std::string::npos) << out;
    KxCDecalCntr* splats = Mesh_Item().DecalCntr();
    ASSERT_TRUE(splats);
    const std::size_t count = splats->Decals().size();
    std::vector<bool> visible = Visible_Splats(*splats);
    const auto shown = std::count(visible.begin(), visible.end(), true);
    // The random sampler covers the whole surface, the far side too.
    EXPECT_GT(shown, 10);
    // Some splats are on the far side and hidden, so fewer than all are shown.
    EXPECT_LT(static_cast<std::size_t>(shown), count);
    EXPECT_EQ(Mesh_Item().MeshParam().Decal().Number(), static_cast<int>(count));
    // The first frame leaves no second grid container.
    EXPECT_EQ(Mesh_Item().DecalGridCntr2(), nullptr);

    for (int frame = 1; frame <= 3; ++frame) {
        std::vector<int> before;
        for (KxCDecal* d : splats->Decals()) before.push_back(d->VertexIdx());
        ASSERT_TRUE(Step(KxEnumPlaybackMode::Playback)) << out;
        EXPECT_EQ(Mesh().Frame_Idx(), frame);
        // The same splats, moved: most of those shown are shown again.
        ASSERT_EQ(Mesh_Item().DecalCntr(), splats);
        ASSERT_EQ(splats->Decals().size(), count);
        std::size_t moved = 0;
        for (std::size_t i = 0; i < count; ++i) moved += splats->Decals()[i]->VertexIdx() != before[i];
        // More than half of the splats sit on a different vertex after each step.
        EXPECT_GT(moved, count / 2);
        const std::vector<bool> now = Visible_Splats(*splats);
        // More than 70 percent of the splats shown before are shown again, which keeps the picture
        // steady from frame to frame.
        EXPECT_GT(Carried_Over(visible, now), 0.7) << "frame " << frame;
        visible = now;
    }
}

TEST_F(Video, EveryPlaybackModeMovesTheFrameAndTheSceneModeMakesNothing)
{
    Open({Animation("cactus.ov")});
    ASSERT_EQ(Item().AppProp().Orvane_Mode(), KxEnumOrvaneMode::Scene); // the video set's render mode
    std::vector<std::pair<int, bool>> slider; // frame, and whether seeking was suspended
    // Records each frame the slider is moved to, along with whether slider seeking was suspended
    // at that moment.
    driver->set_Frame_Moved_Handler([&](int frame) { slider.emplace_back(frame, driver->AnimeSliderSuspend()); });
    using M = KxEnumPlaybackMode;
    // The last frame is 36 of 37: Playback wraps from it to 0 only when looping, while Forward
    // stops there even when looping, and Rewind stops at 0.
    const struct { M mode; int from; bool loop; int to; } cases[] = {
        {M::Playback, 3, true, 4}, {M::Forward, 3, true, 4}, {M::Rewind, 3, true, 2},  {M::Start, 3, true, 0},
        {M::End, 3, true, 36},     {M::Playback, 36, true, 0}, {M::Playback, 36, false, 36}, {M::Forward, 36, true, 36},
        {M::Rewind, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " from " + std::to_string(c.from));
        // Seeking sets the starting frame without making it, so only the step under test moves the
        // slider.
        driver->AnimeSlider_ValueChanged(c.from); // a seek, which makes no frame
        Mesh_Item().AnimeProp().set_Loop(c.loop);
        slider.clear();
        EXPECT_TRUE(Step(c.mode));
        EXPECT_EQ(Mesh().Frame_Idx(), c.to);
        // The slider moves once, to the new frame, while seeking is suspended, and the suspension
        // ends with the step.
        EXPECT_EQ(slider, (std::vector<std::pair<int, bool>>{{c.to, true}}));
        EXPECT_FALSE(driver->AnimeSliderSuspend());
        // The mesh's vertices are set to the stored frame the step reached.
        Expect_Near(Mesh().point(Mesh().vertex_handle(7)), Mesh().Frame(c.to)[7]);
        EXPECT_EQ(out, "");
        EXPECT_EQ(Mesh_Item().DecalCntr(), nullptr);
        // Scene mode prints nothing, makes no splats and leaves First_Frame set, so a later Orvane
        // frame still samples afresh.
        EXPECT_TRUE(Item().First_Frame());
    }
}

TEST_F(Video, AFailedFrameIsNotRecordedAndTheNextOneIs)
{
    // A ball that leaves the view for one frame: in the first row after a frame, in the second
    // at the first frame, whose splats then never existed.
    const OpenMesh::Vec3d in(0, 0, 0), out_of_view(60, 0, 0);
    // A ball at x = 60 is outside the view framed around the origin, so that frame fails.
    const struct { std::vector<OpenMesh::Vec3d> centres; std::vector<bool> made; std::vector<int> recorded; } cases[] = {
        {{in, out_of_view, in}, {true, false, true}, {0, 2}},
        {{out_of_view, in, in}, {false, true, true}, {1, 2}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Open(Sphere_Keys(dir, c.centres), 0);
        // The camera on the ball where it is in view (grounded like every key).
        KxOGLPanel::Frame_Box(*view, {-0.5, 0, -0.5}, {0.5, 1, 0.5}, 0, 0);
        view->Repaint();
        Item().AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
        driver->Set_Record_Paths((dir / "v.png").string());
        driver->ToolBarRecBtn_Click(true);
        std::vector<int> recorded;
        // Only frames that were made reach the handler, each at the main view's full size.
        driver->set_Frame_Recorded_Handler([&](int frame, const cv::Mat& picture) {
            recorded.push_back(frame);
            EXPECT_EQ(picture.size(), cv::Size(kW, kH));
        });
        testing::internal::CaptureStderr();
        // Goto makes frame 0; the two Playback steps make frames 1 and 2.
        std::vector<bool> made{Goto(0)};
        for (int i = 1; i < 3; ++i) made.push_back(Step(KxEnumPlaybackMode::Playback));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(recorded, c.recorded);
        // Every case has one failed frame, and each failure writes this line.
        EXPECT_NE(err.find("Form1::OrvVideo_Create: OrvVideo_Sample failed"), std::string::npos) << err;
        for (int frame = 0; frame < 3; ++frame) {
            const bool kept = std::find(c.recorded.begin(), c.recorded.end(), frame) != c.recorded.end();
            // Frames below ten are padded to three digits, so frame N is v_00N; a failed frame
            // leaves neither picture nor scene file.
            EXPECT_EQ(fs::exists(dir / ("v_00" + std::to_string(frame) + ".png")), kept) << frame;
            EXPECT_EQ(fs::exists(dir / ("scn_v_00" + std::to_string(frame) + ".bmp")), kept) << frame;
        }
    }
}

TEST_F(Video, SavingRecordsTheFirstFrameAtOnceAndTheTimerTheRestUntilTheLast)
{
    TempDir dir;
    Open({Animation("cactus_0.obj"), Animation("cactus_5.obj"), Animation("cactus_9.obj")}, 0);
    Mesh_Item().AnimeProp().set_Loop(true);
    testing::internal::CaptureStdout();
    // Saving switches to Orvane mode, turns looping off and starts recording, so the timer can end
    // at the last frame.
    driver->OrvVideo_Save(&Item(), (dir / "rec.png").string());
    EXPECT_TRUE(Item().Record());
    EXPECT_FALSE(Item().First_Frame());
    EXPECT_FALSE(Mesh_Item().AnimeProp().Loop());
    EXPECT_EQ(Item().AppProp().Orvane_Mode(), KxEnumOrvaneMode::Orvane);
    // The first frame is recorded during the Save call itself, as one picture and one scene file.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"rec_000.png", "scn_rec_000.bmp"}));
    EXPECT_TRUE(driver->Timer_Tick());
    // The second tick makes the last frame and then stops, since looping was turned off.
    EXPECT_FALSE(driver->Timer_Tick()) << "the last frame stops a playback that does not loop";
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Item().Record());
    // Three frames with two files each.
    EXPECT_EQ(Entries(dir.path()).size(), 6u);
    EXPECT_TRUE(fs::exists(dir / "rec_002.png") && fs::exists(dir / "scn_rec_002.bmp"));
}

TEST_F(Video, CameraAndLightAreSavedAndReadBack)
{
    TempDir dir;
    MessageSink messages;
    AppGlobal::g_Message = &messages;
    Open({Animation("cactus_0.obj"), Animation("cactus_9.obj")}, 0);
    const KxOGLPanel::Vec3d eye = view->Camera().Eye;
    // An unusual rotation, so that reading it back is distinguishable from the reset below.
    light->Trackball().Rotation = {0.5, 0.5, 0.5, 0.5};
    EXPECT_TRUE(driver->MenuSavCam_Click((dir / "cam.view").string()));
    EXPECT_TRUE(driver->MenuSavLight_Click((dir / "lamp.view").string()));
    // Camera and light are changed after saving, so equality below shows that the files were read.
    view->Look_At(5, 5, 5, 0, 0, 0, 0, 1, 0);
    light->Trackball().Rotation = {1, 0, 0, 0};
    EXPECT_TRUE(driver->MenuOpnCam_Click((dir / "cam.view").string()));
    EXPECT_TRUE(driver->MenuOpnLight_Click((dir / "lamp.view").string()));
    EXPECT_EQ(view->Camera().Eye, eye);
    EXPECT_EQ(light->Trackball().Rotation, (std::array<double, 4>{0.5, 0.5, 0.5, 0.5}));

    // A directory that does not exist makes the save fail.
    EXPECT_FALSE(driver->MenuSavCam_Click((dir / "none" / "cam.view").string()));
    EXPECT_FALSE(driver->MenuOpnLight_Click((dir / "absent.view").string()));
    // Cleared before the local sink goes out of scope; both failures were already reported.
    AppGlobal::g_Message = nullptr;
    const std::string absent = (dir / "absent.view").string();
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"Save cam failed", "Read absent failed\n" + absent + ": no such file"}));
    // The failed save left no file behind.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"cam.view", "lamp.view"}));
}
