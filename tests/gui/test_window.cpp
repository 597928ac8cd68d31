// The desktop window on a virtual display: opening and generating (the same picture as the
// command line makes), the trackball and view files, inspectors, drops and the status strip.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <thread>

#include <OpenMesh/Core/IO/MeshIO.hh>

#include "KxCGLPanel.h"
#include "KxCInputForm.h"
#include "KxCLogDialog.h"
#include "KxCMainWindow.h"
#include "KxCPropGrid.h"
#include "KxCStatusStrip.h"
#include "KxCThemes.h"
#include "mesh/KxCMesh.h"
#include "../model_fixtures.h"
#include "gui_tests.h"
#include "render/KxCOGLProjector.h"
#include "util/AppGlobal.h"

namespace gui_test {

namespace {

using KxGui::KxCGLPanel;
using KxGui::KxCMainWindow;

/// Presses button at from, moves to to with it held, releases it.
void Drag(QWidget* panel, Qt::MouseButton button, QPoint from, QPoint to)
{
    // The press reports button as both the cause and the held set, the move reports no cause but
    // button still held, and the release reports button with nothing held; sendEvent delivers each
    // at once, so the drag is fully handled before Drag returns.
    QMouseEvent press(QEvent::MouseButtonPress, from, panel->mapToGlobal(from), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &press);
    QMouseEvent move(QEvent::MouseMove, to, panel->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, panel->mapToGlobal(to), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &release);
}

// Exact equality of all entries, for poses that must come back bit for bit, such as a view file
// read back.
bool Same(const KxUtils::KxCMatrix4d& a, const KxUtils::KxCMatrix4d& b) { return a.m == b.m; }

/// Equal but for GL's single precision.
bool Near(const KxUtils::KxCMatrix4d& a, const KxUtils::KxCMatrix4d& b)
{
    // Each of the 16 entries may differ by at most 1e-5.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.m[i] - b.m[i]) > 1e-5) return false;
    return true;
}

/// A tetrahedron as text PLY.
const char* const kTetra_Ply = "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 4\nproperty list uchar int vertex_indices\nend_header\n"
                               "0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";

/// The same tetrahedron as text OFF.
const char* const kTetra_Off = "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";

/// Writes content into dir/name; its path.
QString Write(const QTemporaryDir& dir, const QString& name, const std::string& content)
{
    QFile file(dir.filePath(name));
    // On a failed open the path is empty, so the caller's open of that path fails and the test
    // reports it there.
    if (!file.open(QIODevice::WriteOnly)) return "";
    file.write(content.data(), static_cast<qint64>(content.size()));
    // The full path, since the file was opened by dir.filePath(name).
    return file.fileName();
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parameter_inspectors_need_a_model();
    void generate_matches_the_command_line();
    void generate_uses_the_view_as_it_is_now();
    void best_of_keeps_a_variant_and_says_which();
    void saving_writes_the_picture_the_view_shows();
    void recent_files_and_geometry_are_remembered();
    void mouse_drags_move_the_pose_data();
    void mouse_drags_move_the_pose();
    void view_file_restores_the_pose();
    void density_edit_changes_the_next_picture();
    void closed_inspector_hides_and_comes_back_rebound();
    void inspector_title_is_its_caption();
    void drops_follow_the_extension_data();
    void drops_follow_the_extension();
    void view_shows_the_model_or_the_picture();
    void reopening_after_generate_shows_the_model();
    void turning_after_generate_shows_the_model();
    void resizing_keeps_the_whole_picture_for_save();
    void a_long_status_keeps_the_window_size();
    void cancel_puts_back_what_the_inspector_opened_with();
    void icons_read_on_every_palette();
    void the_light_highlight_follows_a_drag_and_resets();
    void a_failed_save_says_so_once_naming_the_type();
    void menus_and_toolbars_speak_plainly();
    void failed_open_keeps_the_model_data();
    void failed_open_keeps_the_model();
    void progress_from_another_thread_arrives_in_order();
    void opens_every_model_type_data();
    void opens_every_model_type();
    void up_axis_opens_the_model_again_turned();
    void log_keeps_warnings_and_timings();

private:
    /// Opens the bundled cow and waits until the light panel has set its light.
    void Open_Cow();
    // "view" selects the model view; any other name selects the light panel.
    KxCGLPanel* Panel(const QString& name) const;

    std::unique_ptr<KxCMainWindow> m_Window;
    // One directory per test object, shared by all of its tests; files get distinct names so tests
    // do not read each other's.
    QTemporaryDir m_Dir;
    KxCMessageLog m_Messages;
};

void WindowTest::init()
{
    // A new main window per test, given the test executable's directory.
    m_Window = std::make_unique<KxCMainWindow>(QCoreApplication::applicationDirPath().toStdString());
    QVERIFY(Show_Ready(*m_Window));
    // Cleared before being hooked into AppGlobal::g_Message, so each test sees only the messages
    // it caused.
    m_Messages.Texts.clear();
    AppGlobal::g_Message = &m_Messages;
}

void WindowTest::cleanup()
{
    // The window goes first while g_Message still points at m_Messages, so anything it reports
    // while closing still has somewhere to land.
    m_Window.reset();
    AppGlobal::g_Message = nullptr;
}

void WindowTest::Open_Cow()
{
    // A failing QVERIFY here returns from Open_Cow only; the test is marked failed but the caller
    // goes on.
    QVERIFY(m_Window->Open_Model(Model("cow.obj")));
    // Polls until the light panel's GL context is valid.
    QTRY_VERIFY(m_Window->OGLLightTrack()->isValid());
    // A short wait for pending events such as the first paints.
    QTest::qWait(50);
}

KxCGLPanel* WindowTest::Panel(const QString& name) const
{
    return name == "view" ? m_Window->OGLPanel() : m_Window->OGLLightTrack();
}

void WindowTest::parameter_inspectors_need_a_model()
{
    // With no model open, all three inspector buttons must leave their forms hidden, and the image
    // toolbar must stay hidden too.
    m_Window->MenuParamBtn_Click();
    m_Window->MenuRenderBtn_Click();
    m_Window->ToolBarOrvParamBtn_Click();
    QVERIFY(!m_Window->MeshParamForm()->isVisible());
    QVERIFY(!m_Window->MeshPropForm()->isVisible());
    QVERIFY(!m_Window->SysParamForm()->isVisible());
    QVERIFY(!m_Window->Image_ToolBar()->isVisible());
}

void WindowTest::generate_matches_the_command_line()
{
    Open_Cow();
    QVERIFY(m_Window->Image_ToolBar()->isVisible());
    m_Window->ToolBarExecuBtn_Click();
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), QString("Create orvane image done"));
    QCOMPARE(m_Window->Status_Strip()->Progress_Bar()->value(), 5);
    const QImage window_picture = m_Window->OGLPanel()->grabFramebuffer();
    // The picture must neither be nearly empty nor nearly full: between 20 and 80 percent ink.
    const double window_ink = Ink_Fraction(window_picture);
    QVERIFY2(window_ink > 0.2 && window_ink < 0.8, qPrintable(QString::number(window_ink)));

    // The same view and light on the command line.
    const QString camera = m_Dir.filePath("camera.view"), light = m_Dir.filePath("light.view");
    // Both poses go to view files the command line reads, so the two pictures start from one
    // camera and one light.
    QVERIFY(m_Window->OGLPanel()->Save_Modelview(camera.toStdString()));
    QVERIFY(m_Window->OGLLightTrack()->Save_Modelview(light.toStdString()));
    const QString out = m_Dir.filePath("cli.png");
    // The window's pixel size as "WxH", for example "640x480", so the command line draws the same
    // number of pixels.
    const QString size = QString("%1x%2").arg(window_picture.width()).arg(window_picture.height());
    QProcess cli;
    cli.start(ORVANE_CLI, {"image", Model("cow.obj"), "--size", size, "--camera", camera, "--light", light, "-o", out});
    // Waits up to 120 seconds; false on a timeout.
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    const QImage cli_picture(out);
    QCOMPARE(cli_picture.size(), window_picture.size());
    const double cli_ink = Ink_Fraction(cli_picture);
    // The two pictures are compared by their amount of ink, within 0.03, not pixel by pixel.
    QVERIFY2(std::abs(window_ink - cli_ink) < 0.03,
             qPrintable(QString("window %1, command line %2").arg(window_ink).arg(cli_ink)));
}

void WindowTest::best_of_keeps_a_variant_and_says_which()
{
    Open_Cow();
    // Asks one Generate to make two variants and keep one of them.
    m_Window->Driver().OIParam().set_Best_Of(2);
    m_Window->ToolBarExecuBtn_Click();
    const QString status = m_Window->Status_Strip()->App_Status_Text();
    // The status must name the kept seed, the count of 2 and the adversary, as in "Kept seed N of
    // 2 variants: adversary ...".
    QVERIFY2(status.startsWith("Kept seed ") && status.contains(" of 2 variants: adversary "), qPrintable(status));
    QCOMPARE(static_cast<int>(m_Window->Driver().Variants().size()), 2);
    QVERIFY(m_Window->Driver().Kept_Variant() >= 0);
}

void WindowTest::generate_uses_the_view_as_it_is_now()
{
    Open_Cow();
    // The pose before the drag, which the generated picture must not use.
    const KxUtils::KxCMatrix4d shown = m_Window->OGLPanel()->Modelview_Matrix();
    // No event is handled between the drag and Generate, so no scheduled paint has shown the turn.
    Drag(m_Window->OGLPanel(), Qt::LeftButton, QPoint(100, 100), QPoint(180, 140));
    m_Window->ToolBarExecuBtn_Click();
    auto& projector = *KxUtils::KxCOGLProjector::InstancePtr();
    // The process-wide projector keeps the modelview the last Generate drew with; it is copied
    // into a matrix for comparison.
    const KxUtils::KxCMatrix4d captured(projector.ModelviewMatrix().data());
    // The captured pose must be the one after the drag and not the one last shown.
    QVERIFY(Near(captured, m_Window->OGLPanel()->Modelview_Matrix()));
    QVERIFY(!Near(captured, shown));
}

void WindowTest::saving_writes_the_picture_the_view_shows()
{
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    const QImage shown = m_Window->OGLPanel()->grabFramebuffer();
    const QString file = m_Dir.filePath("saved.png");
    m_Window->Save_Picture(m_Window->Driver().AppItem(), file);
    // No message means the save reported no failure.
    QVERIFY(m_Messages.Texts.isEmpty());
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), "Saved " + file);
    const QImage saved(file);
    QCOMPARE(saved.size(), shown.size());
    // Fewer than 0.1 percent of pixels may differ between the file and the view.
    QVERIFY2(Changed_Fraction(saved, shown) < 0.001, qPrintable(QString::number(Changed_Fraction(saved, shown))));
}

void WindowTest::recent_files_and_geometry_are_remembered()
{
    Open_Cow();
    m_Window->resize(800, 700);
    // Polled, because a resize may be applied only once the window system answers.
    QTRY_COMPARE(m_Window->size(), QSize(800, 700));
    m_Window->close();
    // Calling init again replaces m_Window, destroying the first window; the new one must come
    // back at 800 × 700 with cow.obj first in the recent menu.
    init();
    QCOMPARE(m_Window->size(), QSize(800, 700));
    // The recent menu is found by its object name.
    QMenu* recent = m_Window->findChild<QMenu*>("Open &Recent");
    QVERIFY(recent);
    QVERIFY(recent->actions().first()->text().endsWith("cow.obj"));
    // The entry's text only ends with the file name, while its tooltip holds the absolute path.
    QCOMPARE(recent->actions().first()->toolTip(), QFileInfo(Model("cow.obj")).absoluteFilePath());
}

void WindowTest::mouse_drags_move_the_pose_data()
{
    // Each row names the panel, the mouse button and which part of the pose must change; an empty
    // part means none may change.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("changed");
    QTest::newRow("view, left turns") << "view" << int(Qt::LeftButton) << "rotation";
    QTest::newRow("view, right moves") << "view" << int(Qt::RightButton) << "translation";
    QTest::newRow("view, middle zooms") << "view" << int(Qt::MiddleButton) << "zoom";
    QTest::newRow("light, left turns") << "light" << int(Qt::LeftButton) << "rotation";
    QTest::newRow("light, right does nothing") << "light" << int(Qt::RightButton) << "";
    QTest::newRow("light, middle does nothing") << "light" << int(Qt::MiddleButton) << "";
}

void WindowTest::mouse_drags_move_the_pose()
{
    QFETCH(QString, panel);
    QFETCH(int, button);
    QFETCH(QString, changed);
    Open_Cow();
    KxCGLPanel* p = Panel(panel);
    const KxOGLPanel::KxCTrackball ball = p->Trackball();
    const double zoom = p->Camera().Zoom;
    // The drag goes 15 pixels right and 6 up.
    Drag(p, Qt::MouseButton(button), QPoint(10, 10), QPoint(25, 4));
    // Each comparison is true only for the part named in the row, so the other two parts must stay
    // exactly as they were.
    QCOMPARE(p->Trackball().Rotation != ball.Rotation, changed == "rotation");
    QCOMPARE(p->Trackball().Translation != ball.Translation, changed == "translation");
    QCOMPARE(p->Camera().Zoom != zoom, changed == "zoom");
    if (changed == "zoom") QVERIFY(p->Camera().Zoom > zoom); // dragged upwards
}

void WindowTest::view_file_restores_the_pose()
{
    Open_Cow();
    KxCGLPanel* view = m_Window->OGLPanel();
    Drag(view, Qt::LeftButton, QPoint(100, 100), QPoint(150, 120));
    // An angle delta of 240 is two wheel notches of 120 each.
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    // The pose after the turn and the wheel, which the view file must bring back.
    const KxUtils::KxCMatrix4d saved = view->Modelview_Matrix();
    const double zoom = view->Camera().Zoom;
    const QString file = m_Dir.filePath("turned.view");
    QVERIFY(view->Save_Modelview(file.toStdString()));
    // A pan and a second wheel move the pose away from the saved one, so reading the file has
    // something to undo.
    Drag(view, Qt::RightButton, QPoint(100, 100), QPoint(40, 60));
    QCoreApplication::sendEvent(view, &wheel);
    QVERIFY(!Same(view->Modelview_Matrix(), saved));
    // Reading the file must restore both the matrix, exactly, and the zoom.
    QVERIFY(m_Window->Read_View_File(*view, file));
    QVERIFY(Same(view->Modelview_Matrix(), saved));
    QCOMPARE(view->Camera().Zoom, zoom);
}

void WindowTest::density_edit_changes_the_next_picture()
{
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    OrvaneImage::KxCAppItem* item = m_Window->Driver().AppItem();
    // The splat count of the first picture, made with the density the model opened with.
    const std::size_t splats = item->CurMeshItem()->DecalCntr()->Decals().size();
    const QImage before = m_Window->OGLPanel()->grabFramebuffer();
    m_Window->MenuParamBtn_Click();
    QTreeWidgetItem* row = m_Window->MeshParamForm()->InputPropGrid()->Row("Sample.Importance.Density");
    QVERIFY(row);
    // Cleared by hand so that the edit setting it back to true can be seen.
    item->set_First_Frame(false);
    // Writing column 1, the value column, applies the edit to the parameters at once, without a
    // button press.
    row->setData(1, Qt::EditRole, "30");
    QCOMPARE(item->CurMeshItem()->MeshParam().Sample().Importance().Density(), 30);
    QVERIFY(item->First_Frame());
    QCOMPARE(m_Window->Driver().OIParam().Density(), 30); // the summary set follows
    m_Window->ToolBarExecuBtn_Click();
    // The next Generate at density 30 must make fewer splats than the first and change more than 5
    // percent of the view.
    QVERIFY(item->CurMeshItem()->DecalCntr()->Decals().size() < splats);
    QVERIFY(Changed_Fraction(before, m_Window->OGLPanel()->grabFramebuffer()) > 0.05);
}

void WindowTest::closed_inspector_hides_and_comes_back_rebound()
{
    Open_Cow();
    m_Window->MenuParamBtn_Click();
    // A guarded pointer turns null if the form is deleted, so checking it shows that closing only
    // hides the form.
    QPointer<KxGui::KxCInputForm> form = m_Window->MeshParamForm();
    QVERIFY(form->isVisible());
    form->close();
    QVERIFY(form && !form->isVisible());
    Open_Cow(); // a new item: the hidden inspector lets go of the old one's parameters
    // While hidden, the grid holds no parameters at all.
    QVERIFY(!form->InputPropGrid()->Object());
    m_Window->MenuParamBtn_Click();
    QVERIFY(form == m_Window->MeshParamForm() && form->isVisible());
    // Shown again, the same form is bound to the new item's mesh parameters.
    QCOMPARE(form->InputPropGrid()->Object(), &m_Window->Driver().AppItem()->CurMeshItem()->MeshParam());
    QCOMPARE(form->windowTitle(), QString("Mesh Parameters"));
    Open_Cow(); // and a visible one shows the new item's
    QVERIFY(form->isVisible());
    QCOMPARE(form->InputPropGrid()->Object(), &m_Window->Driver().AppItem()->CurMeshItem()->MeshParam());
}

void WindowTest::inspector_title_is_its_caption()
{
    Open_Cow();
    m_Window->MenuParamBtn_Click();
    KxGui::KxCInputForm* form = m_Window->MeshParamForm();
    form->resize(300, 400);
    QTRY_COMPARE(form->size(), QSize(300, 400));
    QCOMPARE(form->windowTitle(), QString("Mesh Parameters"));
}

void WindowTest::drops_follow_the_extension_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");
    // Only a model file dropped on the view opens; the extension check ignores case, and a broken
    // view file is refused with a message on either panel.
    QTest::newRow("model on the view") << "view" << "model.obj" << true << "";
    QTest::newRow("upper-case model on the view") << "view" << "MODEL.OBJ" << true << "";
    QTest::newRow("text on the view") << "view" << "notes.txt" << false << "";
    QTest::newRow("unreadable view file on the view") << "view" << "broken.view" << false << "Read broken failed";
    QTest::newRow("model on the light") << "light" << "model.obj" << false << "";
    QTest::newRow("unreadable view file on the light") << "light" << "broken.view" << false << "Read broken failed";
}

void WindowTest::drops_follow_the_extension()
{
    QFETCH(QString, panel);
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // Model rows get a copy of the cow; every other row gets an empty file of that name.
    if (file.endsWith(".obj", Qt::CaseInsensitive)) QVERIFY(QFile::copy(Model("cow.obj"), path));
    else QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    QVERIFY(Drop(Panel(panel), {path}));
    // Each test starts with a fresh window and no model, so an item exists only if the drop opened
    // one.
    QCOMPARE(m_Window->Driver().AppItem() != nullptr, opens);
    // A refused view file's line is followed by the file and the reason.
    const QString why = path + ": is no view file (its first line is not 'orvane-view 1')";
    // Rows without a message expect no messages at all; the others expect exactly one, the message
    // line followed by the file and reason.
    QCOMPARE(m_Messages.Texts, message.isEmpty() ? QStringList() : QStringList{message + "\n" + why});
}

void WindowTest::view_shows_the_model_or_the_picture()
{
    KxGui::KxCStatusStrip* strip = m_Window->Status_Strip();
    // Before any model is open the view-state text is empty.
    QCOMPARE(strip->View_State_Text(), QString());
    Open_Cow();
    QVERIFY(m_Window->View_ToolBar()->isVisible());
    QVERIFY(m_Window->Model_Action()->isChecked());
    QVERIFY(!m_Window->Picture_Action()->isEnabled()); // nothing made yet
    QCOMPARE(strip->View_State_Text(), QString("Model"));
    // The title joins the file name and the program name with an en dash.
    QCOMPARE(m_Window->windowTitle(), QString("cow.obj – Orvane Image"));
    m_Window->ToolBarExecuBtn_Click();
    QVERIFY(m_Window->Picture_Action()->isChecked());
    const auto size = m_Window->Driver().Picture_Size();
    // The picture is made at the view panel's own size.
    QCOMPARE(QSize(size[0], size[1]), QSize(m_Window->OGLPanel()->Width(), m_Window->OGLPanel()->Height()));
    // For example "Picture 640 × 480", with a multiplication sign.
    QCOMPARE(strip->View_State_Text(), QString("Picture %1 × %2").arg(size[0]).arg(size[1]));
    const QImage picture = m_Window->OGLPanel()->grabFramebuffer();
    // The shortcut switches between the two; the view never goes blank.
    m_Window->activateWindow();
    // The window has to be active for the Ctrl+T shortcut to reach it.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    QTest::keyClick(m_Window.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(m_Window->Model_Action()->isChecked());
    QCOMPARE(strip->View_State_Text(), QString("Model (the picture is up to date)"));
    const QImage model = m_Window->OGLPanel()->grabFramebuffer();
    // The shaded model shows far less ink than the picture and differs from it in more than 20
    // percent of pixels.
    QVERIFY(Ink_Fraction(model) < 0.15);
    QVERIFY(Changed_Fraction(model, picture) > 0.2);
    QTest::keyClick(m_Window.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(m_Window->Picture_Action()->isChecked());
    // Switching back shows the same picture again, not a new one.
    QVERIFY(Changed_Fraction(m_Window->OGLPanel()->grabFramebuffer(), picture) < 0.001);
}

void WindowTest::reopening_after_generate_shows_the_model()
{
    Open_Cow();
    const QImage model = m_Window->OGLPanel()->grabFramebuffer();
    // Ensures the model view is not blank, so the later match is meaningful.
    QVERIFY(Ink_Fraction(model) > 0.005);
    m_Window->ToolBarExecuBtn_Click();
    Open_Cow();
    const QImage shown = m_Window->OGLPanel()->grabFramebuffer();
    // Opening again after a Generate goes back to the shaded model, matching the first grab.
    QVERIFY2(Ink_Fraction(shown) > 0.005 && Changed_Fraction(model, shown) < 0.001, "the view is not the model");
}

void WindowTest::turning_after_generate_shows_the_model()
{
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    const QImage picture = m_Window->OGLPanel()->grabFramebuffer();
    QVERIFY(Ink_Fraction(picture) > 0.2);
    Drag(m_Window->OGLPanel(), Qt::LeftButton, QPoint(100, 100), QPoint(130, 110));
    const QImage turned = m_Window->OGLPanel()->grabFramebuffer();
    // Even a small turn leaves the picture for the shaded model.
    QVERIFY2(Ink_Fraction(turned) < 0.15, "the view shows no shaded model");
    QVERIFY(Changed_Fraction(turned, picture) > 0.2);
    // The picture is there to see again, marked as out of date.
    QCOMPARE(m_Window->Status_Strip()->View_State_Text(), QString("Model (the picture is out of date)"));
    QCOMPARE(m_Window->windowTitle(), QString("cow.obj (picture out of date) – Orvane Image"));
    m_Window->Picture_Action()->trigger();
    // Shown again, the picture's state text ends with ", out of date".
    QVERIFY(m_Window->Status_Strip()->View_State_Text().endsWith(", out of date"));
    QVERIFY(Changed_Fraction(m_Window->OGLPanel()->grabFramebuffer(), picture) < 0.001);
    // Moving the light turns back to the model too.
    Drag(m_Window->OGLLightTrack(), Qt::LeftButton, QPoint(10, 10), QPoint(20, 12));
    QVERIFY(m_Window->Model_Action()->isChecked());
}

void WindowTest::resizing_keeps_the_whole_picture_for_save()
{
    // Classic pictures: their large blobs survive two different ways of scaling down alike.
    m_Window->Driver().OIParam().set_Classic(true);
    // Resized before opening, so the picture is made at the larger size.
    m_Window->resize(900, 720);
    QTRY_COMPARE(m_Window->size(), QSize(900, 720));
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    const QImage shown = m_Window->OGLPanel()->grabFramebuffer();
    const QString before = m_Dir.filePath("before.png"), after = m_Dir.filePath("after.png");
    m_Window->Save_Picture(m_Window->Driver().AppItem(), before);
    m_Window->resize(620, 440);
    QTRY_COMPARE(m_Window->size(), QSize(620, 440));
    // A short wait for the panel to settle at its new size.
    QTest::qWait(50);
    m_Window->Save_Picture(m_Window->Driver().AppItem(), after);
    QVERIFY(m_Messages.Texts.isEmpty());
    const QImage whole(before), saved(after);
    QCOMPARE(whole.size(), shown.size());
    QCOMPARE(saved.size(), whole.size());
    // The second save, made after shrinking, must be pixel for pixel the first: the file keeps the
    // picture's own size, not the view's.
    QVERIFY(saved == whole);
    // The smaller view shows all of the picture, scaled down and centred.
    const QImage small = m_Window->OGLPanel()->grabFramebuffer();
    // The picture scaled to fit inside the view keeping its shape; its rectangle is centred by
    // half the room left over, so a 600 × 400 view holding a 500 × 400 fit starts 50 pixels in
    // from the left.
    const QImage fitted = whole.scaled(small.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QRect centre(QPoint((small.width() - fitted.width()) / 2, (small.height() - fitted.height()) / 2),
                       fitted.size());
    const double changed = Changed_Fraction(small.copy(centre), fitted);
    // Up to 8 percent of pixels may differ between the view and Qt's smooth scaling.
    QVERIFY2(changed < 0.08, qPrintable(QString::number(changed)));
    // The view-state text says " at " once the view shows the picture at a smaller scale.
    QVERIFY(m_Window->Status_Strip()->View_State_Text().contains(" at "));
}

void WindowTest::a_long_status_keeps_the_window_size()
{
    Open_Cow();
    const QSize size = m_Window->size();
    // Built with 40 letters and 80 digits, far wider than the window.
    const QString line = "Could not read " + QString(40, 'x') + ".obj: line 12: face index 9 out of range of the "
                         "vertices read so far, which were " + QString(80, '9');
    m_Window->ProgressBar_Update(line.toStdString(), 0);
    // Polled, as the update may be delivered through the event loop.
    QTRY_COMPARE(m_Window->Status_Strip()->App_Status_Text(), line);
    // Time for any layout change to land before the size is checked.
    QTest::qWait(100);
    QCOMPARE(m_Window->size(), size);
    // The layout must not ask for more width than the window has.
    QCOMPARE(m_Window->minimumSizeHint().width() <= size.width(), true);
}

void WindowTest::cancel_puts_back_what_the_inspector_opened_with()
{
    Open_Cow();
    // A reference, so each read below sees the model's current importance parameters.
    const OrvaneImage::KxCImptSParam& importance = m_Window->Driver().AppItem()->CurMeshItem()->MeshParam().Sample().Importance();
    KxGui::KxCInputForm* form = m_Window->SysParamForm();
    // Cancel runs first and must put everything back, so the OK round starts from the same state.
    for (const QString button : {"Cancel", "OK"}) {
        m_Window->ToolBarOrvParamBtn_Click();
        KxGui::KxCPropGrid* grid = form->InputPropGrid();
        grid->Row("Density")->setData(1, Qt::EditRole, "30");
        grid->Row("Difficulty")->setData(1, Qt::EditRole, "Medium");
        // It reads 80, not the 30 typed: the Difficulty edit after it replaced the density.
        QCOMPARE(importance.Density(), 80); // the edits took effect at once
        QPushButton* press = nullptr;
        // Picks the form's button by its text; the last match wins.
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->text() == button) press = b;
        QVERIFY(press);
        QTest::mouseClick(press, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        const bool kept = button == "OK";
        QCOMPARE(m_Window->Driver().OIParam().Difficulty(),
                 kept ? OrvaneImage::KxEnumDifficulty::Medium : OrvaneImage::KxEnumDifficulty::Easy);
        // A default parameter set gives the Easy density that Cancel must return to.
        const int easy = OrvaneImage::KxCOIParam().Density();
        QCOMPARE(m_Window->Driver().OIParam().Density(), kept ? 80 : easy);
        QCOMPARE(importance.Density(), kept ? 80 : easy); // the model's parameters follow
    }
}

void WindowTest::icons_read_on_every_palette()
{
    // Kept so the application palette can be put back after the loop.
    const QPalette before = QApplication::palette();
    for (const QString& name : KxGui::KxCThemes::Palette_Names()) {
        QApplication::setPalette(KxGui::KxCThemes::Named_Palette(name));
        const QColor back = QApplication::palette().color(QPalette::Window);
        // Far means a straight-line RGB distance over 100 from the window colour; the largest
        // possible distance is about 441.
        const auto far = [&back](QRgb c) {
            return std::hypot(qRed(c) - back.red(), qGreen(c) - back.green(), qBlue(c) - back.blue()) > 100;
        };
        for (const QToolBar* bar : m_Window->findChildren<QToolBar*>())
            for (const QAction* action : bar->actions()) {
                if (action->icon().isNull()) continue;
                // Drawn at 40 pixels and converted to ARGB32, so each pixel carries its alpha.
                const QImage icon = action->icon().pixmap(40).toImage().convertToFormat(QImage::Format_ARGB32);
                int opaque = 0, seen = 0;
                for (int y = 0; y < icon.height(); ++y)
                    for (int x = 0; x < icon.width(); ++x) {
                        const QRgb c = icon.pixel(x, y);
                        // Pixels under half opacity belong to the background and are skipped.
                        if (qAlpha(c) < 128) continue;
                        ++opaque;
                        seen += far(c);
                    }
                // Most of what an icon draws stands out from the toolbar behind it.
                QVERIFY2(opaque > 0 && seen > 0.4 * opaque, qPrintable(name + ": " + action->text()));
            }
        // The light panel's sphere sits on the toolbar's colour.
        QCOMPARE(qRound(m_Window->OGLLightTrack()->Back_Color()[2] * 255), back.blue());
    }
    QApplication::setPalette(before);
}

namespace {

/// The centre of the light panel's brightest pixels, x to the right.
QPointF Highlight(const QImage& sphere)
{
    int top = 0;
    for (int y = 0; y < sphere.height(); ++y)
        for (int x = 0; x < sphere.width(); ++x) top = std::max(top, qGray(sphere.pixel(x, y)));
    QPointF sum;
    int n = 0;
    for (int y = 0; y < sphere.height(); ++y)
        for (int x = 0; x < sphere.width(); ++x)
            if (qGray(sphere.pixel(x, y)) >= top - 3) {
                sum += QPointF(x, y);
                ++n;
            }
    return sum / n;
}

} // namespace

void WindowTest::the_light_highlight_follows_a_drag_and_resets()
{
    // On a dark palette the sphere's highlight is its brightest part.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(KxGui::KxCThemes::Named_Palette("Black"));
    Open_Cow();
    KxCGLPanel* light = m_Window->OGLLightTrack();
    const QPointF centre = Highlight(light->grabFramebuffer());
    // A drag 12 pixels to the right along the row at y 19.
    Drag(light, Qt::LeftButton, QPoint(10, 19), QPoint(22, 19));
    const QPointF moved = Highlight(light->grabFramebuffer());
    // Put back before the checks, so a failing check does not leave the Black palette to the tests
    // after it.
    QApplication::setPalette(before);
    // The highlight must move more than 3 pixels to the right.
    QVERIFY2(moved.x() > centre.x() + 3, qPrintable(QString("%1 -> %2").arg(centre.x()).arg(moved.x())));
    // The model is shaded by the light the sphere shows: lit from the right now.
    const auto& lit = m_Window->Driver().AppItem()->CurMeshItem()->MeshParam().Sample().Importance().Shading().Light();
    QVERIFY(lit.Light_Vec()[0] < -0.2);
    QAction* reset = nullptr;
    // Found by its text, including the mnemonic ampersand.
    for (QAction* a : m_Window->findChildren<QAction*>())
        if (a->text() == "&Reset Light") reset = a;
    QVERIFY(reset);
    reset->trigger();
    // The trackball rotation is back to {1, 0, 0, 0}.
    QCOMPARE(light->Trackball().Rotation, (std::array<double, 4>{1, 0, 0, 0}));
    // Polled, as the model's light follows the reset later; a z component below -0.999 leaves the
    // light almost exactly along negative z.
    QTRY_VERIFY(lit.Light_Vec()[2] < -0.999);
}

void WindowTest::a_failed_save_says_so_once_naming_the_type()
{
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    // A save that works first, so the single message afterwards can only come from the failed one.
    m_Window->Save_Picture(m_Window->Driver().AppItem(), m_Dir.filePath("first.png"));
    // The subfolder does not exist, so this save fails.
    const QString missing = m_Dir.filePath("missing/pic.png");
    m_Window->Save_Picture(m_Window->Driver().AppItem(), missing);
    // One failure must give exactly one message, not one per layer it passes through.
    QCOMPARE(m_Messages.Texts.size(), 1);
    QVERIFY2(m_Messages.Texts.first().startsWith("Save png file failed\n"), qPrintable(m_Messages.Texts.first()));
    // The status names only the file, not its folder.
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), QString("Could not save pic.png"));
    QVERIFY(!QFile::exists(missing));
}

void WindowTest::menus_and_toolbars_speak_plainly()
{
    QStringList words;
    // Every menu action's text and tooltip, except the recent files, whose names come from the
    // user.
    for (const QMenu* menu : m_Window->menuBar()->findChildren<QMenu*>())
        if (menu->title() != "Open &Recent") // file names are the user's
            for (const QAction* action : menu->actions()) words << action->text() << action->toolTip();
    for (const QToolBar* bar : m_Window->findChildren<QToolBar*>()) {
        words << bar->windowTitle();
        for (const QAction* action : bar->actions()) words << action->text() << action->toolTip();
    }
    // Guards against collecting nothing, which would let every check below pass.
    QVERIFY(words.contains("&Model..."));
    const QRegularExpression code_words("\\bO[IV]\\b|O&[IV]|\\bData\\b|_");
    for (const QString& word : words) QVERIFY2(!word.contains(code_words), qPrintable(word));
}

void WindowTest::failed_open_keeps_the_model_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // Three files that each fail to open in a different way, as the row names say.
    QTest::newRow("a model that is none") << "notes.obj" << QByteArray("these are notes, not faces\n");
    QTest::newRow("a broken description") << "broken.ov" << QByteArray("cactus\n0\n");
    QTest::newRow("a description of missing keyframes") << "gone.ov" << QByteArray("gone\n0\n9\n0\n3\ngone.view\n");
}

void WindowTest::failed_open_keeps_the_model()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    Open_Cow();
    const QImage before = m_Window->OGLPanel()->grabFramebuffer();
    QFile junk(m_Dir.filePath(file));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(content);
    junk.close();
    // Dropped on the view, as a user would.
    QVERIFY(Drop(m_Window->OGLPanel(), {junk.fileName()}));
    const OrvaneImage::KxCAppItem* item = m_Window->Driver().AppItem();
    QVERIFY(item && item->CurMeshItem());
    // The cow is still the open model.
    QCOMPARE(item->CurMeshItem()->MeshProp().Name(), std::string("cow.obj"));
    QVERIFY(m_Window->Image_ToolBar()->isVisible());
    // One dialog and the status strip say which file and why.
    QCOMPARE(m_Messages.Texts.size(), 1);
    QVERIFY2(m_Messages.Texts.first().contains(file), qPrintable(m_Messages.Texts.first()));
    const QString status = m_Window->Status_Strip()->App_Status_Text();
    QVERIFY2(status.startsWith("Could not read " + file + ": "), qPrintable(status));
    // The view still shows the cow as before.
    QVERIFY(Changed_Fraction(before, m_Window->OGLPanel()->grabFramebuffer()) < 0.001);
    m_Window->ToolBarExecuBtn_Click();
    // A Generate still works on the kept model.
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), QString("Create orvane image done"));
}

void WindowTest::progress_from_another_thread_arrives_in_order()
{
    KxGui::KxCStatusStrip* strip = m_Window->Status_Strip();
    const QString before = strip->App_Status_Text();
    // All progress calls come from another thread and are done before the test checks anything.
    std::thread worker([this] {
        m_Window->ProgressBar_Init("Reading keyframe files...", 0, 4, 0);
        for (int i = 1; i <= 4; ++i) m_Window->ProgressBar_Update("Reading keyframe files...", i);
        m_Window->ProgressBar_Update("Read keyframe files done", 4);
    });
    worker.join();
    QCOMPARE(strip->App_Status_Text(), before); // posted, not yet run
    // Once the event loop runs, the posted updates arrive in order, ending on the last text with
    // the bar full.
    QTRY_COMPARE(strip->App_Status_Text(), QString("Read keyframe files done"));
    QCOMPARE(strip->Progress_Bar()->maximum(), 4);
    QCOMPARE(strip->Progress_Bar()->value(), 4);
}

void WindowTest::opens_every_model_type_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sample"); // an assimp-testmodels file instead of a made one
    QTest::addColumn<bool>("drop");
    // Made files are named by name, installed sample models by sample; drop chooses between
    // dropping the file and opening it.
    QTest::newRow("PLY") << "tetra.ply" << "" << false;
    QTest::newRow("PLY dropped") << "tetra.ply" << "" << true;
    QTest::newRow("STL") << "cube.stl" << "" << false;
    QTest::newRow("OFF dropped") << "tetra.off" << "" << true;
    QTest::newRow("OM") << "tetra.om" << "" << false;
    QTest::newRow("glTF") << "cube.gltf" << "" << false;
    QTest::newRow("Collada dropped") << "tall.dae" << "" << true;
    QTest::newRow("MD3") << "tetra.md3" << "" << false;
    QTest::newRow("FBX") << "" << "FBX/box.fbx" << false;
    QTest::newRow("MD2 dropped") << "" << "MD2/sydney.md2" << true;
}

void WindowTest::opens_every_model_type()
{
    QFETCH(QString, name);
    QFETCH(QString, sample);
    QFETCH(bool, drop);
    // Computed for every row but used only when sample is set; the branches below replace it for
    // made files.
    QString file = QString::fromStdString(orvane_test::Assimp_Model(sample.toStdString()).string());
    if (name == "tetra.om") { // the mesh library's own binary type, written by it
        KxMesh::KxCMesh tetra;
        KxMesh::KxCIOOption option;
        QVERIFY(tetra.Read_Mesh(Write(m_Dir, "tetra.off", kTetra_Off).toStdString(), option));
        file = m_Dir.filePath(name);
        // OpenMesh picks its writer from the .om extension.
        QVERIFY(OpenMesh::IO::write_mesh(tetra, file.toStdString()));
    } else if (sample.isEmpty()) {
        // The content is chosen by name; the last choice covers tetra.md3.
        const std::string content = name == "tetra.ply"   ? std::string(kTetra_Ply)
                                    : name == "cube.stl"  ? orvane_test::Cube_Stl_One_Facet_Reversed()
                                    : name == "tetra.off" ? std::string(kTetra_Off)
                                    : name == "cube.gltf" ? orvane_test::Animated_Cube_Gltf()
                                    : name == "tall.dae"  ? orvane_test::Tall_Box_Collada_Z_Up()
                                                          : orvane_test::Growing_Tetra_Md3();
        file = Write(m_Dir, name, content);
    } else if (!QFile::exists(file)) {
        // Rows that need the installed sample models are skipped when they are not there.
        QSKIP("assimp-testmodels is not installed");
    }
    if (drop) QVERIFY(Drop(m_Window->OGLPanel(), {file}));
    else QVERIFY(m_Window->Open_Model(file));
    QVERIFY(m_Window->Driver().AppItem() && m_Window->Driver().AppItem()->CurMeshItem());
    QVERIFY(m_Window->Driver().AppItem()->CurMeshItem()->Mesh()->n_faces() > 0);
    // For example "Opened tetra.ply".
    QCOMPARE(m_Window->Status_Strip()->App_Status_Text(), "Opened " + QFileInfo(file).fileName());
}

void WindowTest::up_axis_opens_the_model_again_turned()
{
    const QString file = Write(m_Dir, "tall.obj", orvane_test::Cube_Obj({}, 2.0f)); // long along z
    QVERIFY(m_Window->Open_Model(file));
    // Reads the current mesh's bounding box on each call, so after the up axis changes it sees the
    // reopened model.
    auto size = [this] { return m_Window->Driver().AppItem()->CurMeshItem()->Mesh()->get_AABB()->Diagonal(); };
    // Before the change z is over 1.5 times y; after it y is over 1.5 times z, so the long side
    // moved from z to y.
    QVERIFY(size()[2] > 1.5 * size()[1]);
    m_Window->set_Up_Axis(OrvaneImage::KxEnumUpAxis::Pos_Z);
    QVERIFY(size()[1] > 1.5 * size()[2]);
    QCOMPARE(m_Window->Up_Axis(), OrvaneImage::KxEnumUpAxis::Pos_Z);
}

void WindowTest::log_keeps_warnings_and_timings()
{
    // All 12 face flags set, matching the 12 flipped faces the warning must report.
    const QString file = Write(m_Dir, "inside_out.obj", orvane_test::Cube_Obj(std::vector<bool>(12, true)));
    QVERIFY(m_Window->Open_Model(file));
    // Polled, as log lines may arrive later.
    QTRY_VERIFY(m_Window->Log()->Lines().contains("Warning: inside_out.obj: 12 faces flipped"));
    Open_Cow();
    m_Window->ToolBarExecuBtn_Click();
    QTRY_VERIFY(!m_Window->Log()->Lines().filter("Sample Timing : ").isEmpty());
    // The log keeps its lines while it stays hidden.
    QVERIFY(!m_Window->Log()->isVisible());
}

std::unique_ptr<QObject> Make_Window_Test() { return std::make_unique<WindowTest>(); }

} // namespace gui_test

#include "test_window.moc"
