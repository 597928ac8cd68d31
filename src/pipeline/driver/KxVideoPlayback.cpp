// The player's commands on a video: playback steps that move the frame,
// generate it and record its pictures; the frame slider, the Record button,
// the timer's tick and the video save command.
#include <cstdio>
#include <filesystem>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "render/KxCOGLProjector.h"
#include "util/KxCTimer.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

/// A frame index with at least three digits: 7 gives "007", 1234 gives "1234".
std::string Frame_Number(int frame)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", frame);
    return text;
}

void Move_Frame(KxCMeshItem& item, KxEnumPlaybackMode mode)
{
    KxCAppMesh& mesh = *item.Mesh();
    switch (mode) {
    case KxEnumPlaybackMode::Playback: mesh.Playback(&item.AnimeProp()); break;
    case KxEnumPlaybackMode::Forward: mesh.Playback_Fwd(); break;
    case KxEnumPlaybackMode::Rewind: mesh.Playback_Rew(); break;
    case KxEnumPlaybackMode::Start: mesh.Playback_Start(); break;
    case KxEnumPlaybackMode::End: mesh.Playback_End(); break;
    }
}

} // namespace

bool KxCOrvaneDriver::OrvVideo_Playback(KxCAppItem* app, KxCMeshItem* mesh, KxEnumPlaybackMode mode)
{
    if (!app || !mesh || !mesh->Mesh() || m_Reading_Keyframes) return false;
    m_MainView.Make_Current();
    {
        const KxUtils::KxCCostScope cost("frame move");
        Move_Frame(*mesh, mode);
    }
    return Frame_Step(app, mesh);
}

bool KxCOrvaneDriver::OrvVideo_Goto(KxCAppItem* app, KxCMeshItem* mesh, int frame)
{
    if (!app || !mesh || !mesh->Mesh() || m_Reading_Keyframes) return false;
    m_MainView.Make_Current();
    KxCAppMesh& animated = *mesh->Mesh();
    animated.Playback_Goto(frame);
    // An index out of range has been reported and moved nothing: there is no such frame to make.
    if (animated.Frame_Idx() != frame || animated.Total_Frames() == 0) return false;
    return Frame_Step(app, mesh);
}

bool KxCOrvaneDriver::Frame_Step(KxCAppItem* app, KxCMeshItem* mesh)
{
    Clear_Failure();
    m_AnimeSliderSuspend = true;
    if (m_Frame_Moved) m_Frame_Moved(mesh->Mesh()->Frame_Idx());
    m_AnimeSliderSuspend = false;
    // The frame is made and recorded in the view of the last paint, whatever paints meanwhile.
    auto& projector = *KxUtils::KxCOGLProjector::InstancePtr();
    projector.Init_Project();
    projector.Project_Locked() = projector.View_Locked() = true;
    const bool generate = app->AppProp().Orvane_Mode() != KxEnumOrvaneMode::Scene;
    const bool created = generate && Generate_Frame(app, mesh);
    if (created && app == mp_AppItem.get()) Keep_Picture(mesh->Mesh()->Frame_Idx());
    // A frame that failed leaves no picture, so that a recording holds only whole frames.
    const bool made = created || !generate;
    const bool recorded = !made || !app->Record() || m_OrvImgPath.empty() || Record_Frame(app, mesh, created);
    projector.Project_Locked() = projector.View_Locked() = false;
    // As after Generate, the view shows the frame at its next paint: the caller paints.
    return made && recorded;
}

bool KxCOrvaneDriver::Generate_Frame(KxCAppItem* app, KxCMeshItem* mesh)
{
    const KxUtils::KxCCostScope cost("frame");
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    timer.Start("Create orvane frame");
    mesh->Mesh()->Request_TangentPlane();
    const bool first = app->First_Frame();
    if (first) app->Forget_Quilt();
    const bool created = OrvVideo_Create(app, mesh, first);
    if (first) app->set_First_Frame(false);
    timer.End("Create orvane frame");
    timer.Show("Create orvane frame");
    if (created)
        for (const char* label : {"Sample", "Parameterize", "Analyze", "Stamp"}) timer.Show(label);
    return created;
}

bool KxCOrvaneDriver::Record_Frame(KxCAppItem* app, KxCMeshItem* mesh, bool created)
{
    const int frame = mesh->Mesh()->Frame_Idx();
    cv::Mat scene, picture;
    if (!m_ScnImgPath.empty() && !Save_Image(app, Scene_Picture_Name(frame), KxEnumOrvaneMode::Scene, nullptr, &scene))
        return Fail("OrvVideo_Playback", "Save the scene image failed");
    // The composed picture in the mode the view shows: the camouflage, or the working view.
    if (created && !Save_Image(app, Orvane_Picture_Name(frame), app->AppProp().Orvane_Mode(), nullptr, &picture))
        return Fail("OrvVideo_Playback", "Save the orvane image failed");
    const cv::Mat& shown = created ? picture : scene;
    if (m_Frame_Recorded && !shown.empty()) m_Frame_Recorded(frame, shown);
    return true;
}

bool KxCOrvaneDriver::Timer_Tick()
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem() || !item->CurMeshItem()->Mesh()) return false;
    KxCMeshItem* mesh = item->CurMeshItem();
    OrvVideo_Playback(item, mesh, KxEnumPlaybackMode::Playback);
    KxCAppMesh& animated = *mesh->Mesh();
    if (mesh->AnimeProp().Loop() || animated.Frame_Idx() != animated.Total_Frames() - 1) return true;
    item->set_Record(false);
    return false;
}

void KxCOrvaneDriver::AnimeSlider_ValueChanged(int value)
{
    KxCAppItem* item = mp_AppItem.get();
    if (m_AnimeSliderSuspend || m_Reading_Keyframes || !item || !item->CurMeshItem()) return;
    m_MainView.Make_Current();
    item->CurMeshItem()->Mesh()->Playback_Goto(value);
    m_MainView.Repaint();
}

void KxCOrvaneDriver::ToolBarRecBtn_Click(bool checked)
{
    if (mp_AppItem) mp_AppItem->set_Record(checked);
}

void KxCOrvaneDriver::Set_Record_Paths(const std::string& file, bool scene_pictures)
{
    const std::filesystem::path p(file);
    const std::string name = p.stem().string();
    m_OrvImgExt = p.extension().string();
    m_OrvImgPath = (p.parent_path() / (name + "_")).string();
    m_ScnImgPath = scene_pictures ? (p.parent_path() / ("scn_" + name + "_")).string() : "";
}

std::string KxCOrvaneDriver::Orvane_Picture_Name(int frame) const
{
    return m_OrvImgPath.empty() ? "" : m_OrvImgPath + Frame_Number(frame) + m_OrvImgExt;
}

std::string KxCOrvaneDriver::Scene_Picture_Name(int frame) const
{
    // Always a bitmap: the shaded model is a photograph-like picture.
    return m_ScnImgPath.empty() ? "" : m_ScnImgPath + Frame_Number(frame) + ".bmp";
}

void KxCOrvaneDriver::OrvVideo_Save(KxCAppItem* item, const std::string& file)
{
    if (!item) return;
    Set_Record_Paths(file);
    item->set_First_Frame(true);
    item->set_Record(true);
    if (item->CurMeshItem()) item->CurMeshItem()->AnimeProp().set_Loop(false);
    item->AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    OrvVideo_Playback(item, item->CurMeshItem(), KxEnumPlaybackMode::Start);
}

} // namespace OrvaneImage
