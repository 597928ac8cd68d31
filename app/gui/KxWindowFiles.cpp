// The window's file commands: opening a model or an animation, saving the
// picture or recording a video, the camera and light view files, and files
// dropped on the two views.
#include <QFileDialog>
#include <QFileInfo>
#include <QSlider>

#include <algorithm>
#include <filesystem>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxCRecentFiles.h"
#include "KxCStatusStrip.h"
#include "mesh/KxCIOManager.h"
#include "pipeline/driver/KxModelLoading.h"
#include "util/KxCTimer.h"
#include "util/KxDebug.h"
#include "util/KxString.h"
#include "util/KxUserMessage.h"

namespace KxGui {

namespace {

using OrvaneImage::KxCAppItem;

/// A file name as the core takes it.
std::string Narrow(const QString& file)
{
    std::string out;
    MarshalString(file.toStdU16String(), out);
    return out;
}

/// The extension exactly as written: "MODEL.OBJ" gives ".OBJ".
std::string Extension(const QString& file) { return std::filesystem::path(Narrow(file)).extension().string(); }

/// True for a file of a type the mesh layer reads, in any case ("scan.PLY", "walk.glb").
bool Is_Model(const QString& file)
{
    const auto& types = KxMesh::KxCIOManager::Model_Extensions();
    return std::binary_search(types.begin(), types.end(), Extension(file.toLower()));
}

/// "Model files (*.3ds *.3DS ... *.stl *.STL)": a dialog on a file system that tells case
/// apart shows both spellings.
QString Model_Filter()
{
    QStringList patterns;
    for (const std::string& type : KxMesh::KxCIOManager::Model_Extensions()) {
        const QString t = QString::fromStdString(type);
        patterns << "*" + t << "*" + t.toUpper();
    }
    return "Model files (" + patterns.join(' ') + ")";
}

/// The file's name without folder and extension, for messages.
QString Short_Name(const QString& file) { return QFileInfo(file).completeBaseName(); }

const QStringList kPicture_Filters = {"eps files (*.eps)", "svg files (*.svg)", "pdf files (*.pdf)",
                                      "png files (*.png)", "bmp files (*.bmp)"};

} // namespace

QString KxCMainWindow::Open_File_Name(const QString& title, const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(this, title, m_Last_Folder, filter);
    if (!file.isEmpty()) m_Last_Folder = QFileInfo(file).absolutePath();
    return file;
}

QStringList KxCMainWindow::Open_File_Names(const QString& title, const QString& filter)
{
    const QStringList files = QFileDialog::getOpenFileNames(this, title, m_Last_Folder, filter);
    if (!files.isEmpty()) m_Last_Folder = QFileInfo(files.first()).absolutePath();
    return files;
}

QString KxCMainWindow::Save_File_Name(const QString& title, const QStringList& filters)
{
    QString chosen_filter = filters.first();
    QString file = QFileDialog::getSaveFileName(this, title, m_Last_Folder, filters.join(";;"), &chosen_filter);
    if (file.isEmpty()) return file;
    m_Last_Folder = QFileInfo(file).absolutePath();
    // The type is the chosen filter's unless the name already ends in one of the offered types.
    const QString suffix = "." + QFileInfo(file).suffix();
    const auto offered = [&suffix](const QString& f) { return f.contains("*" + suffix + ")"); };
    if (std::none_of(filters.begin(), filters.end(), offered))
        file += chosen_filter.section("*", 1).chopped(1);
    return file;
}

void KxCMainWindow::MenuOpnOI_Click()
{
    const QString file = Open_File_Name("Open Orvane Image File", Model_Filter() + ";;All files (*)");
    if (file.isEmpty()) return;
    if (!Open_Model(file)) Throw_Debug_Msg("Form1", "MenuOpnOI_Click", "Read_OrvImage failed");
}

bool KxCMainWindow::Open_Model(const QString& file)
{
    OrvaneImage::KxCIOProp& io = mp_Driver->IOProp();
    io = OrvaneImage::Still_Image_Options();
    io.set_Up_Axis(m_Up_Axis);
    KxUtils::KxCTimer::InstancePtr()->Clear();
    const QString name = QFileInfo(file).fileName();
    mp_Status->Show_Progress("Reading " + name + "...", 0, 100, 0);
    if (const KxCStatus opened = mp_Driver->Read_OrvImage(&io, Narrow(file)); !opened) {
        const std::string& why = opened.Reason();
        Open_Failed(file, why.empty() ? "it is not a model this program reads" : QString::fromStdString(why));
        return false;
    }
    m_File_Name = name;
    Active_AppItem(mp_Driver->AppItem());
    mp_Status->Show_Progress("Opened " + name, 100);
    mp_RecentFiles->Add(file);
    // The light panel's paint sets the shading light from its pose and repaints the main view.
    mp_OGLLightTrack->Repaint();
    mp_OGLPanel->Repaint();
    return true;
}

void KxCMainWindow::Open_Failed(const QString& file, const QString& why)
{
    // The current item stays as it was; the view shows it still.
    const QString name = QFileInfo(file).fileName();
    mp_Status->Show_Progress("Could not read " + name + ": " + why, 0);
    Show_User_Message(("Could not open " + name + "\n" + file + ": " + why).toStdString());
}

void KxCMainWindow::MenuOpnOV_Click()
{
    const QStringList files = Open_File_Names(
        "Open Orvane Video Files",
        "OV config file (*.ov);;" + Model_Filter() + " (an animated one, or keyframes);;All files (*)");
    if (files.isEmpty()) return;
    if (!Open_Animation(files)) Throw_Debug_Msg("Form1", "MenuOpnOV_Click", "Read_OrvVideo failed");
}

bool KxCMainWindow::Open_Animation(const QStringList& files)
{
    OrvaneImage::KxCAIOProp& io = mp_Driver->AIOProp();
    io = OrvaneImage::Animation_Options();
    io.set_Up_Axis(m_Up_Axis);
    KxUtils::KxCTimer::InstancePtr()->Clear();
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(Narrow(file));
    mp_Status->Show_Progress("Reading " + QFileInfo(files.first()).fileName() + "...", 0, 100, 0);
    // The driver shows the progress from here on, the keyframe reader's too.
    if (const KxCStatus opened = mp_Driver->Read_OrvVideo(&io, paths); !opened) {
        Open_Failed(files.first(), QString::fromStdString(opened.Reason()));
        return false;
    }
    m_File_Name = QFileInfo(files.first()).fileName();
    Active_AppItem(mp_Driver->AppItem());
    // A description file names the whole animation.
    if (files.size() == 1) mp_RecentFiles->Add(files.first());
    // The light panel hides with the image toolbar, but its paint still sets the shading light.
    mp_OGLLightTrack->Paint_Now();
    mp_OGLPanel->Repaint();
    return true;
}

QString KxCMainWindow::Start_Files_Problem(const QStringList& files)
{
    if (files.size() > 1 && !std::all_of(files.begin(), files.end(), Is_Model))
        return "two or more files must all be keyframes of an animation (model files)";
    return "";
}

void KxCMainWindow::Open_Files(const QStringList& files)
{
    if (files.size() > 1 || Extension(files.first()) == ".ov") Open_Animation(files);
    else Open_Model(files.first());
}

void KxCMainWindow::MenuSavImg_Click()
{
    KxCAppItem* item = mp_Driver->AppItem();
    if (!item) return;
    if (item->AppProp().App_Mode() == OrvaneImage::KxEnumAppMode::Orvane_Video) OrvVideo_Save(item);
    else OrvImg_Save(item);
}

void KxCMainWindow::OrvImg_Save(KxCAppItem* item)
{
    if (!item) return;
    const QString file = Save_File_Name("Save Orvane Image", kPicture_Filters);
    if (!file.isEmpty()) Save_Picture(item, file);
}

void KxCMainWindow::Save_Picture(KxCAppItem* item, const QString& file)
{
    mp_OGLPanel->Make_Current();
    std::string written;
    // A failure has been told in a message, which names the reason.
    if (!mp_Driver->Save_Shown(item, Narrow(file), &written))
        return mp_Status->Show_Progress("Could not save " + QFileInfo(file).fileName(), 0, 100, 0);
    mp_Status->Show_Progress("Saved " + QString::fromStdString(written), 0, 100, 100);
}

void KxCMainWindow::OrvVideo_Save(KxCAppItem* item)
{
    // Frame 0 cannot be made before the animation is whole.
    if (!item || mp_Driver->Reading_Keyframes()) return;
    const QString file = Save_File_Name("Save Orvane Images", kPicture_Filters);
    if (!file.isEmpty()) Start_Recording(item, file);
}

void KxCMainWindow::Start_Recording(KxCAppItem* item, const QString& file)
{
    m_Timer.stop();
    Show_Play_Icon();
    mp_RecordAction->setChecked(true);
    Capture_View();
    m_Recorded_Frame = -1;
    mp_Driver->OrvVideo_Save(item, Narrow(file));
    mp_OGLPanel->Repaint();
    Show_View_State();
    if (m_Recorded_Frame != 0) return; // the failure has been told
    // Frame 0 is written; the player writes the others.
    const int last = mp_AnimeSlider->maximum();
    const QString first = QFileInfo(QString::fromStdString(mp_Driver->Orvane_Picture_Name(0))).fileName();
    mp_Status->Show_Progress(last == 0 ? "Recorded frame 0 as " + first + "; the animation has no other frame"
                                       : QString("Recorded frame 0 as %1; press Play to record frames 1 to %2")
                                             .arg(first).arg(last),
                             100);
}

bool KxCMainWindow::Read_View_File(KxCGLPanel& panel, const QString& file)
{
    panel.Make_Current();
    if (const KxCStatus read = panel.Read_Modelview(Narrow(file)); !read) {
        Show_User_Message(("Read " + Short_Name(file) + " failed").toStdString() + "\n" + Narrow(file) + ": " +
                          read.Reason());
        return false;
    }
    // The light panel's paint passes a new light on to the main view.
    panel.Repaint();
    View_Moved();
    return true;
}

void KxCMainWindow::Save_View_File(KxCGLPanel& panel, const QString& file)
{
    if (!panel.Save_Modelview(Narrow(file))) Show_User_Message(("Save " + Short_Name(file) + " failed").toStdString());
}

void KxCMainWindow::MenuOpnCam_Click()
{
    const QString file = Open_File_Name("Open View File", "View files (*.view)");
    if (!file.isEmpty()) Read_View_File(*mp_OGLPanel, file);
}

void KxCMainWindow::MenuSavCam_Click()
{
    const QString file = Save_File_Name("Save View File", {"view files (*.view)"});
    if (!file.isEmpty()) Save_View_File(*mp_OGLPanel, file);
}

void KxCMainWindow::MenuOpnLight_Click()
{
    const QString file = Open_File_Name("Open Light File", "View files (*.view)");
    if (!file.isEmpty()) Read_View_File(*mp_OGLLightTrack, file);
}

void KxCMainWindow::MenuSavLight_Click()
{
    const QString file = Save_File_Name("Save Light File", {"view files (*.view)"});
    if (!file.isEmpty()) Save_View_File(*mp_OGLLightTrack, file);
}

void KxCMainWindow::OGLPanel_DragDrop(const QStringList& files)
{
    if (files.isEmpty()) return;
    const std::string ext = Extension(files.first());
    if (files.size() > 1 && std::all_of(files.begin(), files.end(), Is_Model)) {
        if (!Open_Animation(files)) Throw_Debug_Msg("Form1", "OGLPanel_DragDrop", "Read_OrvVideo failed");
    } else if (Is_Model(files.first())) {
        if (!Open_Model(files.first())) Throw_Debug_Msg("Form1", "OGLPanel_DragDrop", "Read single model file failed");
    } else if (ext == ".ov") {
        if (!Open_Animation(files)) Throw_Debug_Msg("Form1", "OGLPanel_DragDrop", "Read_OrvVideo failed");
    } else if (ext == ".view") {
        Read_View_File(*mp_OGLPanel, files.first());
    }
}

void KxCMainWindow::set_Up_Axis(OrvaneImage::KxEnumUpAxis up)
{
    m_Up_Axis = up;
    // A still model is opened again the new way up; an animation takes it at its next opening.
    KxCAppItem* item = mp_Driver->AppItem();
    if (item && item->CurMeshItem() && item->AppProp().App_Mode() == OrvaneImage::KxEnumAppMode::Orvane_Image)
        Open_Model(QString::fromStdString(item->CurMeshItem()->MeshProp().File()));
}

void KxCMainWindow::OGLLightTrack_DragDrop(const QStringList& files)
{
    if (!files.isEmpty() && Extension(files.first()) == ".view") Read_View_File(*mp_OGLLightTrack, files.first());
}

} // namespace KxGui
