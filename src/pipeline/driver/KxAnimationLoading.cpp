// Opening an animation: the first keyframe at once, the others read (or taken
// from the animated file the first was) and interpolated on a worker thread
// whose progress and end are posted back to the driver's thread.
#include <algorithm>
#include <filesystem>

#include "mesh/KxCIOManager.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxOVFile.h"
#include "util/KxCContextState.h"
#include "util/KxDebug.h"
#include "util/KxLimits.h"
#include "util/KxUserMessage.h"

namespace OrvaneImage {

namespace fs = std::filesystem;

namespace {

/// The keyframe files and camera file of an opening: from the description file of a ".ov",
/// else the paths themselves and D/F.view beside the first file F; animated when the one
/// path is a model file, whose clip gives the keyframes. A failure names a file of another
/// type or says what is wrong with the description.
KxCStatus Keyframe_Files(const std::vector<std::string>& paths, std::vector<std::string>& keys, std::string& camera,
                         std::optional<int>& inter_frames, bool& animated)
{
    const fs::path first(paths.front());
    const fs::path folder = first.parent_path();
    if (paths.size() == 1 && first.extension() == ".ov") {
        KxCOVFile ov;
        if (KxCStatus read = Read_OV_File(first.string(), ov); !read) return read;
        keys = OV_Keyframes(ov, folder.string());
        camera = (folder / ov.Camera).string();
        if (!inter_frames) inter_frames = ov.Inter_Frames;
        animated = false;
        return {};
    }
    for (const std::string& path : paths)
        if (KxCStatus type = KxMesh::KxCIOManager::Readable_Type(path); !type)
            return KxCStatus::Input("'" + path + "' " + type.Reason());
    keys = paths;
    camera = (folder / first.stem()).string() + ".view";
    animated = paths.size() == 1;
    return {};
}

/// The frames of keys keyframes with inter frames blended between two (none when 0 or less).
long long Frame_Count(long long keys, int inter)
{
    return keys < 2 ? keys : (keys - 1) * (std::max(inter, 0) + 1LL) + 1;
}

} // namespace

KxCStatus KxCOrvaneDriver::Read_OrvVideo(KxCAIOProp* io, const std::vector<std::string>& paths,
                                         std::optional<int> inter_frames, const KxMesh::KxCClipRequest& clip)
{
    if (!io || paths.empty()) return KxCStatus::Input("there is no animation to read");
    std::vector<std::string> keys;
    std::string camera;
    bool animated = false;
    if (KxCStatus files = Keyframe_Files(paths, keys, camera, inter_frames, animated); !files) {
        Throw_Debug_Msg("Form1", "Read_OrvVideo", files.Reason());
        return files;
    }
    if (inter_frames) io->set_Inter_Frames(*inter_frames);
    KxMesh::KxCClipRequest request = clip;
    request.Evaluate = animated;
    std::unique_ptr<KxCAppItem> item;
    if (KxCStatus read = Read_Subject(KxEnumAppMode::Orvane_Video, io, keys.front(), item, request); !read)
        return read.Within((animated ? "cannot read the animation '" : "cannot read the first keyframe '") +
                           keys.front() + "'");
    KxCAppMesh& first = *item->CurMeshItem()->Mesh();
    const std::size_t file_keys = first.File_Animation().Poses.size();
    if (animated && file_keys == 0)
        return KxCStatus::Input("'" + keys.front() +
                                "' holds no animation: open it as a still model, or give its keyframes");
    // Every frame keeps a whole pose: refused before the others are read and blended.
    const long long frames = Frame_Count(static_cast<long long>(animated ? file_keys : keys.size()), io->Inter_Frames());
    if (const std::string problem = Animation_Size_Problem(frames, first.n_vertices()); !problem.empty())
        return KxCStatus::Input(problem);
    Replace_AppItem(std::move(item));
    KxCMeshItem* mesh_item = mp_AppItem->CurMeshItem();
    // Shown once the keyframe is in: a line of a failed read must not run into the bar.
    ProgressBar_Init("Reading the first keyframe...", 0, 100, 0);
    Active_AppItem(mp_AppItem.get());
    ProgressBar_Update("Reading the first keyframe...done", 100);
    if (m_Model_Loaded) m_Model_Loaded(*mesh_item->Mesh());
    if (Read_Companion_View(m_MainView, camera)) Throw_Debug_Msg("Form1", "Read_OrvVideo", "Modelview setting loaded");

    m_Reading_Keyframes = true;
    m_Skipped_Keyframes.clear();
    // The worker gets its own copy of the options, which the user may edit meanwhile, and works
    // in this thread's context (its log, its progress sink).
    m_Reader = std::thread([this, item = mp_AppItem.get(), options = *io, keys, &state = KxCContextState::Current()] {
        const KxCStateBinding binding(state);
        Read_Animation(item, &options, keys);
    });
    return {};
}

void KxCOrvaneDriver::Read_Animation(KxCAppItem* item, const KxCAIOProp* io, const std::vector<std::string>& paths)
{
    KxCMeshItem* mesh_item = item ? item->CurMeshItem() : nullptr;
    std::vector<std::string> skipped;
    bool read = false;
    if (mesh_item && io && !paths.empty()) {
        KxCAppMesh& mesh = *mesh_item->Mesh();
        // An animated file gave its keyframes with the mesh; keyframe files are read now.
        read = mesh.File_Animation().Poses.empty() ? mesh.Read_Animation(paths, io, &skipped) : mesh.Read_File_Animation();
        if (read) mesh.Interpolate_Animation(io);
    }
    // The end is posted even when nothing was read, so that the front end is never left waiting.
    m_Posted.Post([this, mesh_item, read, skipped] { Animation_Read(mesh_item, read, skipped); });
}

void KxCOrvaneDriver::Animation_Read(KxCMeshItem* mesh, bool read, std::vector<std::string> skipped)
{
    if (mesh && read) mesh->Update_AnimeProp();
    if (!read) {
        ProgressBar_Update("Reading the motion files failed", 0);
        Show_User_Message("Read motion files failed");
    }
    m_Skipped_Keyframes = std::move(skipped);
    m_Reading_Keyframes = false;
    if (m_Reader.joinable()) m_Reader.join();
    if (m_Animation_Read) m_Animation_Read(read);
}

void KxCOrvaneDriver::ProgressBar_Init(const std::string& text, int min, int max, int value)
{
    if (!m_Posted.On_Owner_Thread()) return m_Posted.Post([=] { ProgressBar_Init(text, min, max, value); });
    if (mp_Display) mp_Display->ProgressBar_Init(text, min, max, value);
}

void KxCOrvaneDriver::ProgressBar_Update(const std::string& text, int value)
{
    if (!m_Posted.On_Owner_Thread()) return m_Posted.Post([=] { ProgressBar_Update(text, value); });
    if (mp_Display) mp_Display->ProgressBar_Update(text, value);
}

} // namespace OrvaneImage
