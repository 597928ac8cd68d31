// The window's video half on a virtual display: opening the bundled cactus animation (from
// the menu's command, a drop or the command line), the player waiting for the keyframe
// reader, Play and its timer, the step buttons, the frame slider and recording.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxCStatusStrip.h"
#include "KxIcons.h"
#include "../model_fixtures.h"
#include "gui_tests.h"
#include "util/AppGlobal.h"

namespace gui_test {

namespace {

using KxGui::KxCMainWindow;
using KxGui::KxEnumIcon;
using OrvaneImage::KxEnumAppMode;

/// Three keyframes of the cactus, opened without frames between them: three frames.
const QStringList kKeyframes = {Animation("cactus_0.obj"), Animation("cactus_5.obj"), Animation("cactus_9.obj")};

/// The share of a picture's pixels that are not white.
double Shaded_Fraction(const QImage& picture)
{
    // Counts pixels with a grey value below 250, so near-white pixels count as white. For example,
    // 500 such pixels in a 100×100 picture give 0.05.
    int shaded = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) shaded += qGray(picture.pixel(x, y)) < 250;
    return double(shaded) / (picture.width() * picture.height());
}

// Compares the two icons through their 32-pixel images. Two icons made separately from the same
// source therefore compare equal when they draw the same pixels.
bool Same_Icon(const QIcon& a, const QIcon& b) { return a.pixmap(32).toImage() == b.pixmap(32).toImage(); }

} // namespace

// QTest calls init before each slot and cleanup after it, so every test gets a fresh window. Each
// slot ending in _data supplies the rows for the slot of the same name without that suffix.
class PlayerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void animation_opens_and_the_player_waits_for_its_keyframes();
    void opening_again_while_keyframes_are_read_counts_the_new_frames();
    void unreadable_description_opens_nothing();
    void play_steps_frames_and_play_again_stops();
    void playback_without_loop_stops_at_the_last_frame_and_ends_recording();
    void recording_writes_every_frame_and_its_scene_data();
    void recording_writes_every_frame_and_its_scene();
    void step_buttons_move_the_frame_data();
    void step_buttons_move_the_frame();
    void slider_seeks_without_generating();
    void dropped_description_opens_the_animation();
    void command_line_opens_what_it_is_given_data();
    void command_line_opens_what_it_is_given();
    void command_line_refuses_mixed_files_data();
    void command_line_refuses_mixed_files();
    void light_panel_comes_back_with_a_still_model();
    void animated_file_opens_with_its_first_clip();
    void choosing_camouflage_makes_the_frame_at_once();
    void opening_again_after_camouflage_frames_shows_the_model();
    void keys_step_frames_and_play();
    void the_frame_and_the_count_are_always_shown();
    void saving_an_animation_says_what_play_records();
    void animations_are_in_open_recent();

private:
    /// Opens files as an animation and waits for the keyframe reader, with a timer interval of 1 ms.
    void Open(const QStringList& files);
    /// Makes camouflage frames from the next step on, as OV Parameters' Render_Mode does, with
    /// splats small enough for the cactus to hide among them.
    void Show_Camouflage();
    /// The video toolbar's button captioned text.
    QAction* Button(const QString& text) const;
    // These accessors dereference without checks. They are only valid after an open has left an
    // app item with a current mesh item.
    OrvaneImage::KxCAppItem& Item() const { return *m_Window->Driver().AppItem(); }
    OrvaneImage::KxCMeshItem& Mesh_Item() const { return *Item().CurMeshItem(); }
    // Reads the frame index from the mesh itself, not from the slider, so tests can check that the
    // two agree.
    int Frame() const { return Mesh_Item().Mesh()->Frame_Idx(); }

    // Made in init and destroyed in cleanup.
    std::unique_ptr<KxCMainWindow> m_Window;
    // Outlives every window. Its texts are cleared in init so each test sees only its own
    // messages.
    KxCMessageLog m_Messages;
};

void PlayerTest::init()
{
    // The window is built from the directory of the running test executable.
    m_Window = std::make_unique<KxCMainWindow>(QCoreApplication::applicationDirPath().toStdString());
    // A small view makes quick frames.
    m_Window->resize(480, 400);
    // A failed QVERIFY here fails the test before its body runs.
    QVERIFY(Show_Ready(*m_Window));
    m_Messages.Texts.clear();
    // Messages the window would show are kept in the log, so a test can check that none arrived.
    AppGlobal::g_Message = &m_Messages;
}

void PlayerTest::cleanup()
{
    // The window is destroyed while g_Message still points at the log, so messages sent during its
    // teardown are still kept. Only then is the pointer cleared.
    m_Window.reset();
    AppGlobal::g_Message = nullptr;
}

void PlayerTest::Open(const QStringList& files)
{
    // A false return from Open_Animation fails the calling test at once.
    QVERIFY(m_Window->Open_Animation(files));
    // The toolbar is enabled only when the keyframe reader has ended. QTRY_VERIFY keeps the event
    // loop running until then or until it times out.
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    // Set after the reader has ended, on the mesh item that this open produced. With a 1 ms
    // interval, Play advances frames almost at once.
    Mesh_Item().AnimeProp().set_Time_Interval(1);
}

void PlayerTest::Show_Camouflage()
{
    // Changes the driver's own parameters.
    OrvaneImage::KxCOVParam& ov = m_Window->Driver().OVParam();
    ov.set_Render_Mode(OrvaneImage::KxEnumOrvaneMode::Orvane);
    ov.set_Splat_Size(3);
    // The change is then announced as a KxCOVParam property change. The window reacts just as it
    // does to an edit in the input form.
    m_Window->InputForm_PropertyChanged(OrvaneImage::Describe<OrvaneImage::KxCOVParam>());
}

QAction* PlayerTest::Button(const QString& text) const
{
    // Linear search by caption. It returns nullptr when nothing matches, and callers dereference
    // the result directly.
    for (QAction* action : m_Window->Video_ToolBar()->actions())
        if (action->text() == text) return action;
    return nullptr;
}

void PlayerTest::animation_opens_and_the_player_waits_for_its_keyframes()
{
    QVERIFY(m_Window->Open_Animation({Animation("cactus.ov")}));
    QCOMPARE(m_Window->windowTitle(), QString("cactus.ov – Orvane Video"));
    QVERIFY(m_Window->Video_ToolBar()->isVisible() && !m_Window->Image_ToolBar()->isVisible());
    // While the keyframes are still being read, the whole video toolbar is disabled.
    QVERIFY(!m_Window->Video_ToolBar()->isEnabled());
    QVERIFY(!Button("Play")->isEnabled()); // nor by its shortcut
    QStringList captions, tips;
    for (QAction* action : m_Window->Video_ToolBar()->actions()) {
        // The action that shows the frame text has an empty caption, so it is left out of both
        // lists.
        if (action->text().isEmpty()) continue; // the frame text
        captions << action->text();
        tips << action->toolTip();
    }
    // Captions and tooltips are compared in toolbar order.
    QCOMPARE(captions, QStringList({"Rewind", "Start", "Play", "Record", "End", "Fwd", "Settings"}));
    QCOMPARE(tips, QStringList({"Rewind (Left)", "Go to the start (Home)", "Play the animation (Space)",
                                "Save orvane images", "Go to the end (End)", "Forward (Right)",
                                "Video settings: render mode, difficulty, density, splat size"}));

    // The reader's end arrives through the event loop.
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    QVERIFY(Button("Play")->isEnabled());
    // There are 10 keyframes with 3 frames between each pair: 10 + 9×3 = 37.
    QCOMPARE(Mesh_Item().AnimeProp().Total_Frames(), 37); // ten keyframes, three frames between two
    // Frames are indexed from 0, so 37 frames give a slider maximum of 36.
    QCOMPARE(m_Window->AnimeSlider()->maximum(), 36);
    QCOMPARE(m_Window->AnimeSlider()->value(), 0);
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), QString("Interpolate animation done"));
    // Hidden with the image toolbar, the light panel has still set the shading light.
    const auto& light = Mesh_Item().MeshParam().Sample().Importance().Shading().Light();
    // A light vector longer than 0.5 shows that the light was set and not left at zero.
    QVERIFY(light.Light_Vec().norm() > 0.5);
}

void PlayerTest::opening_again_while_keyframes_are_read_counts_the_new_frames()
{
    QVERIFY(m_Window->Open_Animation({Animation("cactus.ov")}));
    QVERIFY(m_Window->Open_Animation(kKeyframes)); // the first reading ends inside, its end runs
    // The second open disables the toolbar again until its own reader ends.
    QVERIFY(!m_Window->Video_ToolBar()->isEnabled());
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    // The three keyframes are opened with no frames between them, so the indices run from 0 to 2.
    QCOMPARE(m_Window->AnimeSlider()->maximum(), 2);
    QCOMPARE(Mesh_Item().AnimeProp().Total_Frames(), 3);
}

void PlayerTest::unreadable_description_opens_nothing()
{
    const QTemporaryDir dir;
    QFile broken(dir.filePath("broken.ov"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("cactus\n0\n");
    broken.close();
    QVERIFY(!m_Window->Open_Animation({broken.fileName()}));
    // A failed open leaves no app item behind.
    QVERIFY(!m_Window->Driver().AppItem());
    QVERIFY(!m_Window->Video_ToolBar()->isVisible());
    // The status says why, as the description reader words it.
    QVERIFY2(m_Window->Status_Strip()->App_Status_Text().startsWith("Could not read broken.ov: broken.ov: line 3"),
             qPrintable(m_Window->Status_Strip()->App_Status_Text()));
}

void PlayerTest::play_steps_frames_and_play_again_stops()
{
    Open({Animation("cactus.ov")});
    // Camouflage is switched on so that playback makes frames and not just poses.
    Show_Camouflage();
    QAction* play = Button("Play");
    play->trigger();
    QVERIFY(m_Window->Playing());
    QVERIFY(Same_Icon(play->icon(), Icon(KxEnumIcon::Pause)));
    // Waits until playback has advanced at least two frames.
    QTRY_VERIFY(Frame() >= 2);
    play->trigger();
    QVERIFY(!m_Window->Playing());
    QVERIFY(Same_Icon(play->icon(), Icon(KxEnumIcon::Play)));
    const int stopped = Frame();
    // After stopping, the slider and its text must agree with the mesh's frame.
    QCOMPARE(m_Window->AnimeSlider()->value(), stopped);
    QCOMPARE(m_Window->AnimeSlider_Text()->text(), QString::number(stopped));
    QVERIFY(Mesh_Item().DecalCntr() && !Mesh_Item().DecalCntr()->Decals().empty()); // frames were made
    // With a 1 ms interval, a still-running timer would move many frames within 50 ms. An
    // unchanged frame shows that Play really stopped.
    QTest::qWait(50);
    QCOMPARE(Frame(), stopped);
}

void PlayerTest::playback_without_loop_stops_at_the_last_frame_and_ends_recording()
{
    Open(kKeyframes);
    // Without loop, playback ends on the last frame (index 2) by itself.
    Mesh_Item().AnimeProp().set_Loop(false);
    // Record is a checkable action, and triggering it turns recording on for the item.
    Button("Record")->trigger();
    QVERIFY(Item().Record());
    Button("Play")->trigger();
    QTRY_VERIFY(!m_Window->Playing());
    QCOMPARE(Frame(), 2);
    QCOMPARE(m_Window->AnimeSlider()->value(), 2);
    QVERIFY(Same_Icon(Button("Play")->icon(), Icon(KxEnumIcon::Play)));
    // Reaching the end of playback turns recording off and unchecks the button.
    QVERIFY(!Item().Record());
    QVERIFY(!Button("Record")->isChecked());
}

void PlayerTest::recording_writes_every_frame_and_its_scene_data()
{
    QTest::addColumn<QString>("type");
    // Each row runs the recording test with one file extension.
    QTest::newRow("drawn") << ".png";
    QTest::newRow("traced") << ".eps";
}

void PlayerTest::recording_writes_every_frame_and_its_scene()
{
    QFETCH(QString, type);
    Open(kKeyframes);
    Show_Camouflage();
    Mesh_Item().AnimeProp().set_Loop(true); // the save command plays to the end, once
    const QTemporaryDir dir;
    // Starting a recording writes frame 0 at once. It writes the picture as rec_000 with the
    // chosen extension, plus the scene as scn_rec_000.bmp, and it does not start playback.
    m_Window->Start_Recording(&Item(), dir.filePath("rec" + type));
    QVERIFY(Button("Record")->isChecked() && !m_Window->Playing());
    const QDir folder(dir.path());
    // entryList sorts by name, so both lists are in a fixed order.
    QCOMPARE(folder.entryList(QDir::Files), QStringList({"rec_000" + type, "scn_rec_000.bmp"}));
    Button("Play")->trigger();
    QTRY_VERIFY(!m_Window->Playing());
    // After playback each frame 0 to 2 has a picture and a scene file, with a three-digit index
    // inserted before the extension.
    QCOMPARE(folder.entryList(QDir::Files), QStringList({"rec_000" + type, "rec_001" + type, "rec_002" + type,
                                                         "scn_rec_000.bmp", "scn_rec_001.bmp", "scn_rec_002.bmp"}));
    QVERIFY(!Button("Record")->isChecked());
    // The last status names the last recorded frame, index 2.
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), QString("Recorded frame 2"));
    QVERIFY(m_Messages.Texts.isEmpty());
    // Only the PNG row goes on to read the pictures back.
    if (type != ".png") return;
    // A camouflage picture, and the shaded model on white.
    const double ink = Ink_Fraction(QImage(folder.filePath("rec_001.png")));
    // Ink between 20% and 80% means the camouflage picture is neither blank nor solid.
    QVERIFY2(ink > 0.2 && ink < 0.8, qPrintable(QString::number(ink)));
    const double model = Shaded_Fraction(QImage(folder.filePath("scn_rec_001.bmp")));
    // The shaded model covers between 2% and 30% of the white scene.
    QVERIFY2(model > 0.02 && model < 0.3, qPrintable(QString::number(model)));
}

void PlayerTest::step_buttons_move_the_frame_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    // Each row gives a start frame, a button, and the frame that the button must reach among
    // frames 0 to 2.
    QTest::newRow("Rewind goes one back") << 2 << "Rewind" << 1;
    QTest::newRow("Start goes to the first") << 2 << "Start" << 0;
    QTest::newRow("End goes to the last") << 0 << "End" << 2;
    QTest::newRow("Fwd goes one on") << 0 << "Fwd" << 1;
}

void PlayerTest::step_buttons_move_the_frame()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    Open(kKeyframes);
    // The slider is set first, so the camouflage switch makes the start frame at from.
    m_Window->AnimeSlider()->setValue(from);
    Show_Camouflage();
    // The status is taken after the camouflage frame was made. Stepping must leave it unchanged.
    const QString status = m_Window->Status_Strip()->App_Status_Text();
    Button(button)->trigger();
    QCOMPARE(Frame(), to);
    QCOMPARE(m_Window->AnimeSlider()->value(), to);
    // The step made a picture for the new frame.
    QVERIFY(m_Window->Driver().Has_Picture()); // the frame was made
    // Without its steps in the strip, whose painting would show the view's unfinished frame.
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), status);
}

void PlayerTest::slider_seeks_without_generating()
{
    Open({Animation("cactus.ov")});
    OrvaneImage::KxCAppMesh& mesh = *Mesh_Item().Mesh();
    // Reads the position of vertex 0 through the mesh's point property. Comparing it before and
    // after the seek shows that the pose changed.
    const auto tip = [&mesh] { return mesh.property(mesh.get_VPoint_Prop(), mesh.vertex_handle(0)); };
    const auto before = tip();
    m_Window->AnimeSlider()->setValue(20);
    QCOMPARE(Frame(), 20);
    QCOMPARE(m_Window->AnimeSlider_Text()->text(), QString("20"));
    QVERIFY(tip() != before); // the mesh is in the frame's pose
    // After a seek, the item still reports First_Frame.
    QVERIFY(Item().First_Frame());
    // A seek makes no splats: the container is either absent or empty.
    QVERIFY(!Mesh_Item().DecalCntr() || Mesh_Item().DecalCntr()->Decals().empty());
}

void PlayerTest::dropped_description_opens_the_animation()
{
    // Drop fails when the panel refuses the drag.
    QVERIFY(Drop(m_Window->OGLPanel(), {Animation("cactus.ov")}));
    QVERIFY(m_Window->Driver().AppItem());
    QCOMPARE(Item().AppProp().App_Mode(), KxEnumAppMode::Orvane_Video);
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    // The dropped description has the same 37 frames as opening it from the menu.
    QCOMPARE(m_Window->AnimeSlider()->maximum(), 36);
}

void PlayerTest::command_line_opens_what_it_is_given_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("frames");
    // The three rows are a description with 37 frames, three keyframes with 3 frames, and a still
    // model that expects no video toolbar and 0 frames.
    QTest::newRow("a description") << QStringList{Animation("cactus.ov")} << true << 37;
    QTest::newRow("keyframes") << kKeyframes << true << 3;
    QTest::newRow("a model") << QStringList{Model("cow.obj")} << false << 0;
}

void PlayerTest::command_line_opens_what_it_is_given()
{
    QFETCH(QStringList, files);
    QFETCH(bool, video);
    QFETCH(int, frames);
    // The app item may appear only later, so QTRY waits for it. A second wait covers the keyframe
    // reader before frames are counted.
    m_Window->Open_At_Start(files);
    QTRY_VERIFY(m_Window->Driver().AppItem());
    QCOMPARE(Item().AppProp().App_Mode() == KxEnumAppMode::Orvane_Video, video);
    QTRY_VERIFY(!m_Window->Driver().Reading_Keyframes());
    QCOMPARE(Mesh_Item().AnimeProp().Total_Frames(), frames);
    QCOMPARE(m_Window->Video_ToolBar()->isVisible(), video);
    QCOMPARE(m_Window->Video_ToolBar()->isEnabled(), video);
}

void PlayerTest::command_line_refuses_mixed_files_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("refused");
    // No files or one file are accepted. Two or more files pass only when all are keyframes,
    // whatever their case or model type. A description in a group, or a picture among keyframes,
    // is refused.
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("a description") << QStringList{"a.ov"} << false;
    QTest::newRow("a model") << QStringList{"a.obj"} << false;
    QTest::newRow("keyframes") << QStringList{"a_0.obj", "a_1.obj", "a_2.obj"} << false;
    QTest::newRow("a description and a keyframe") << QStringList{"a.ov", "a_1.obj"} << true;
    QTest::newRow("two descriptions") << QStringList{"a.ov", "b.ov"} << true;
    QTest::newRow("an upper-case keyframe") << QStringList{"a_0.obj", "a_1.OBJ"} << false;
    QTest::newRow("keyframes of two types") << QStringList{"a_0.ply", "a_1.glb"} << false;
    QTest::newRow("a keyframe and a picture") << QStringList{"a_0.obj", "a_1.png"} << true;
}

void PlayerTest::command_line_refuses_mixed_files()
{
    QFETCH(QStringList, files);
    QFETCH(bool, refused);
    // Start_Files_Problem returns an empty string for files it accepts.
    QCOMPARE(!KxCMainWindow::Start_Files_Problem(files).isEmpty(), refused);
    if (!refused) return;
    // The program says so and stops before it opens a window.
    QProcess gui;
    // Starts the program at ORVANE_GUI with the refused files. It must end within 20 s with exit
    // code 2 and name the rule on standard error.
    gui.start(ORVANE_GUI, files);
    QVERIFY(gui.waitForFinished(20000));
    QCOMPARE(gui.exitCode(), 2);
    QVERIFY(gui.readAllStandardError().contains("two or more files must all be keyframes"));
}

void PlayerTest::light_panel_comes_back_with_a_still_model()
{
    // The light panel first paints hidden, for the animation's light; then it shows (in a window
    // wide enough for the toolbars of a still model).
    m_Window->resize(760, 400);
    Open(kKeyframes);
    QVERIFY(m_Window->Open_Model(Model("cow.obj")));
    // The panel becomes visible through the event loop, so the test waits for it.
    QTRY_VERIFY(m_Window->OGLLightTrack()->isVisible());
    const QImage light = m_Window->OGLLightTrack()->grabFramebuffer();
    // The framebuffer is grabbed in device pixels, so its size is the widget size times the device
    // pixel ratio.
    QCOMPARE(light.size(), m_Window->OGLLightTrack()->size() * m_Window->devicePixelRatio());
    // More than 5% ink comes from the lit sphere's dark side.
    QVERIFY(Ink_Fraction(light) > 0.05); // the lit sphere's dark side
}

void PlayerTest::animated_file_opens_with_its_first_clip()
{
    const QTemporaryDir dir;
    QFile file(dir.filePath("cube.gltf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string gltf = orvane_test::Animated_Cube_Gltf();
    // The size is passed explicitly, so every byte of the fixture is written.
    file.write(gltf.data(), static_cast<qint64>(gltf.size()));
    file.close();
    Open({file.fileName()});
    QCOMPARE(Item().AppProp().App_Mode(), KxEnumAppMode::Orvane_Video);
    // One second at 12 keyframes a second spans 12 intervals, which counts both ends: 13 frames,
    // indices 0 to 12.
    QCOMPARE(Mesh_Item().AnimeProp().Total_Frames(), 13); // "stretch", 1 s at 12 keyframes a second
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    // The last frame is the cube stretched to twice its height.
    const auto top = [this](int frame) {
        // Starts far below any vertex and keeps the largest y over the frame's points.
        double y = -1e300;
        for (const auto& p : Mesh_Item().Mesh()->Frame(frame)) y = std::max(y, p[1]);
        return y;
    };
    // The last frame's top must lie more than 0.5 above the first frame's top.
    QVERIFY(top(12) > top(0) + 0.5);
}

void PlayerTest::choosing_camouflage_makes_the_frame_at_once()
{
    Open(kKeyframes);
    // The slider is moved before camouflage is chosen, so the frame that gets made is frame 1,
    // without Play.
    m_Window->AnimeSlider()->setValue(1);
    Show_Camouflage();
    QCOMPARE(Frame(), 1);
    QVERIFY(Mesh_Item().DecalCntr() && !Mesh_Item().DecalCntr()->Decals().empty());
    const double ink = Ink_Fraction(m_Window->OGLPanel()->grabFramebuffer());
    QVERIFY2(ink > 0.2 && ink < 0.8, qPrintable(QString::number(ink)));
    // Choosing camouflage also checks the window's picture action.
    QVERIFY(m_Window->Picture_Action()->isChecked());
}

void PlayerTest::opening_again_after_camouflage_frames_shows_the_model()
{
    Open(kKeyframes);
    // The view is grabbed right after the first open, while it still shows the shaded model.
    const QImage model = m_Window->OGLPanel()->grabFramebuffer();
    QVERIFY(Shaded_Fraction(model) > 0.01);
    Show_Camouflage();
    // Stepping after choosing camouflage makes a camouflage frame, which the next open must
    // replace.
    Button("Fwd")->trigger();
    Open(kKeyframes);
    const QImage shown = m_Window->OGLPanel()->grabFramebuffer();
    // The reopened view must be shaded and differ from the first grab in under 0.1% of pixels.
    QVERIFY2(Shaded_Fraction(shown) > 0.01 && Changed_Fraction(model, shown) < 0.001, "the view is not the model");
}

void PlayerTest::keys_step_frames_and_play()
{
    Open(kKeyframes);
    m_Window->activateWindow();
    // Key clicks go to the active window, so the test waits for activation before sending any.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    const struct {
        Qt::Key key;
        int frame;
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Home, 0}, {Qt::Key_End, 2}};
    for (const auto& s : steps) {
        QTest::keyClick(m_Window.get(), s.key);
        QCOMPARE(Frame(), s.frame);
        QCOMPARE(m_Window->AnimeSlider()->value(), s.frame);
    }
    // Space toggles playback, just like the Play button.
    QTest::keyClick(m_Window.get(), Qt::Key_Space);
    QVERIFY(m_Window->Playing());
    QTest::keyClick(m_Window.get(), Qt::Key_Space);
    QVERIFY(!m_Window->Playing());
}

void PlayerTest::the_frame_and_the_count_are_always_shown()
{
    QVERIFY(m_Window->Open_Animation({Animation("cactus.ov")}));
    // While the reader runs, the count is not known yet and shows as "...".
    QCOMPARE(m_Window->Frame_Text()->text(), QString("Frame 0 / ..."));
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    QVERIFY(m_Window->Frame_Text()->isVisible()); // not only inside Play's drop-down
    QCOMPARE(m_Window->Frame_Text()->text(), QString("Frame 0 / 36"));
    m_Window->AnimeSlider()->setValue(20);
    // Seeking with the slider updates the text at once, and a step button does the same.
    QCOMPARE(m_Window->Frame_Text()->text(), QString("Frame 20 / 36"));
    Button("Fwd")->trigger();
    QCOMPARE(m_Window->Frame_Text()->text(), QString("Frame 21 / 36"));
}

void PlayerTest::saving_an_animation_says_what_play_records()
{
    Open(kKeyframes);
    Show_Camouflage();
    const QTemporaryDir dir;
    m_Window->Start_Recording(&Item(), dir.filePath("rec.png"));
    // The status names frame 0's file and the range of frames that Play will record, here 1 to 2
    // of frames 0 to 2.
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(),
             QString("Recorded frame 0 as rec_000.png; press Play to record frames 1 to 2"));
}

void PlayerTest::animations_are_in_open_recent()
{
    Open({Animation("cactus.ov")});
    QVERIFY(m_Window->Open_Model(Model("cow.obj")));
    // The menu is looked up by its object name, which carries the mnemonic ampersand.
    QMenu* recent = m_Window->findChild<QMenu*>("Open &Recent");
    QVERIFY(recent);
    // The cow was opened after the cactus, so the cactus is the second entry, at index 1.
    QAction* cactus = recent->actions().at(1);
    QVERIFY(cactus->text().endsWith("cactus.ov"));
    cactus->trigger();
    // Opening from the recent list restores video mode and reads the keyframes again.
    QCOMPARE(Item().AppProp().App_Mode(), KxEnumAppMode::Orvane_Video);
    QTRY_VERIFY(m_Window->Video_ToolBar()->isEnabled());
    QCOMPARE(m_Window->windowTitle(), QString("cactus.ov – Orvane Video"));
}

// The suite is run under the name "player".
std::unique_ptr<QObject> Make_Player_Test() { return std::make_unique<PlayerTest>(); }

} // namespace gui_test

#include "test_player.moc"
