// Keyframe animation of the analysed mesh: keys read from mesh files, frames
// blended between them, and playback that moves the mesh to a frame.
#include "analysis/KxCAppMesh.h"

#include <cmath>
#include <memory>

#include "mesh/KxCMeshKernel.h"
#include "params/KxCAppProp.h"
#include "util/AppGlobal.h"
#include "util/KxDebug.h"

namespace OrvaneImage {

namespace {

// With no global form, progress is dropped silently, so reading still works headless.
void Progress_Init(const std::string& text, int max)
{
    if (AppGlobal::g_Form) AppGlobal::g_Form->ProgressBar_Init(text, 0, max, 0);
}

void Progress_Update(const std::string& text, int value)
{
    if (AppGlobal::g_Form) AppGlobal::g_Form->ProgressBar_Update(text, value);
}

} // namespace

bool KxCAppMesh::Read_Animation(const std::vector<std::string>& paths, const KxCAIOProp* option,
                                std::vector<std::string>* skipped)
{
    // Returns before Release_Animation, so an empty list or a null option leaves the current
    // animation untouched.
    if (paths.empty() || !option) return false;
    // last is the progress maximum and the final index; for example, 5 paths give a bar from 0 to
    // 4.
    const int last = static_cast<int>(paths.size()) - 1;
    Progress_Init("Reading keyframe files...", last);
    // Runs before any file is read, so if every file is skipped the result is true with no keys at
    // all.
    Release_Animation();
    // A skipped file is logged and its path recorded, and the loop goes on with the next one.
    auto skip = [&](int i, const char* message) {
        Throw_Debug_Msg("KxCAppMesh", "Read_Animation", message);
        if (skipped) skipped->push_back(paths[i]);
    };
    for (int i = 0; i <= last; ++i) {
        // Positions exactly as stored (turned up as the first key was): no normalising,
        // centring, box or buffer.
        KxMesh::KxCMesh key(new KxMesh::KxCTriangleKernel());
        KxMesh::KxCIOOption io(0, 0.0f);
        io.set_Up_Axis(option->Up_Axis());
        if (!key.Read_Mesh(paths[i], io)) {
            skip(i, "Failed to open keyframe file");
            continue;
        }
        // Keys are files of the mesh as read: its own size, or that before the working resolution.
        const bool mapped = !Working_Map().Identity();
        const std::size_t nv = mapped ? Working_Map().Source_Vertices() : n_vertices();
        const std::size_t nf = mapped ? Working_Map().Source_Faces() : n_faces();
        if (key.n_vertices() != nv || key.n_faces() != nf) {
            skip(i, "Invalid size of vertex/face");
            continue;
        }
        // Positions are copied by vertex index, the order Working_Map and later Playback_Goto read
        // them in.
        KxCPose read(key.n_vertices());
        for (auto v : key.vertices()) read[v.idx()] = key.property(key.get_VPoint_Prop(), v);
        KxCPose* pose = Placed_Pose(read);
        if (!pose) {
            skip(i, "Keyframe positions overflow once placed");
            continue;
        }
        // m_Keys owns the pose from here; Release_Animation frees it.
        m_Keys.push_back(pose);
        Progress_Update("Reading keyframe files...", i);
    }
    // Still true when files were skipped; the caller sees those only in skipped.
    Progress_Update("Read keyframe files done", last);
    return true;
}

bool KxCAppMesh::Read_File_Animation()
{
    // An empty result returns false before the current animation is released.
    const std::vector<KxCPose> poses = Take_File_Poses();
    if (poses.empty()) return false;
    Release_Animation();
    const int last = static_cast<int>(poses.size()) - 1;
    Progress_Init("Placing keyframes...", last);
    for (int i = 0; i <= last; ++i) {
        // A pose that fails placement is logged and dropped, so there may be fewer keys than
        // poses.
        if (KxCPose* pose = Placed_Pose(poses[static_cast<std::size_t>(i)])) m_Keys.push_back(pose);
        else Throw_Debug_Msg("KxCAppMesh", "Read_File_Animation", "Keyframe positions overflow once placed");
        Progress_Update("Placing keyframes...", i);
    }
    Progress_Update("Placed keyframes", last);
    return true;
}

KxCAppMesh::KxCPose* KxCAppMesh::Placed_Pose(const KxCPose& read) const
{
    // Working_Map().Apply first maps the read positions to the working mesh; m_Placement is
    // applied to each point after it.
    auto pose = std::make_unique<KxCPose>(Working_Map().Apply(read));
    // Without the placement the first frame would jump away from the loaded mesh (and the
    // camera framed on it) by the drop onto the ground.
    for (Vec3d& p : *pose) {
        p = m_Placement.Apply(p);
        // One non-finite coordinate rejects the whole pose; unique_ptr frees it on this return.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return nullptr;
    }
    // Ownership passes to the caller, which stores the pointer in m_Keys.
    return pose.release();
}

void KxCAppMesh::Interpolate_Animation(const KxCAIOProp* option)
{
    if (!option) return;
    const int keys = Total_Keys();
    Progress_Init("Interpolating animation...", keys - 1);
    // Frames are rebuilt from the keys; blends of an earlier build go, the keys stay.
    for (KxCPose* f : m_Frames)
        if (std::find(m_Keys.begin(), m_Keys.end(), f) == m_Keys.end()) delete f;
    m_Frames.clear();
    m_InterFrames = option->Inter_Frames();
    m_FrameIdx = 0;
    const int n = m_InterFrames;
    if (n <= 0 || keys < 2) {
        m_Frames = m_Keys;
    } else {
        // With n blends per segment, t runs in steps of 1/(n+1): n = 3 gives t = 0.25, 0.5, 0.75,
        // and 3 keys give 2 × (3 + 1) + 1 = 9 frames.
        const double step = 1.0 / (n + 1);
        for (int i = 0; i + 1 < keys; ++i) {
            const KxCPose& a = *m_Keys[i];
            const KxCPose& b = *m_Keys[i + 1];
            // Each segment starts with its first key, shared by pointer rather than copied.
            m_Frames.push_back(m_Keys[i]);
            for (int j = 1; j <= n; ++j) {
                const double t = j * step;
                auto* f = new KxCPose(a.size());
                // Linear blend per vertex: t = 0.25 takes three quarters of key a and one quarter
                // of key b.
                for (std::size_t v = 0; v < a.size(); ++v) (*f)[v] = a[v] * (1 - t) + b[v] * t;
                m_Frames.push_back(f);
            }
            // The final key closes only the last segment, so it appears once rather than also
            // opening a segment that does not exist.
            if (i == keys - 2) m_Frames.push_back(m_Keys[i + 1]);
            Progress_Update("Interpolating animation...", i);
        }
    }
    Progress_Update("Interpolate animation done", keys - 1);
}

void KxCAppMesh::Release_Animation()
{
    // After Interpolate_Animation each key sits in m_Frames exactly once, so deleting the frames
    // frees the keys too.
    for (KxCPose* f : m_Frames) delete f;
    // Keys that never reached a frame list are owned by nobody else.
    if (m_Frames.empty())
        for (KxCPose* k : m_Keys) delete k;
    m_Frames.clear();
    m_Keys.clear();
    m_InterFrames = 0;
    m_FrameIdx = 0;
}

// Index -1 shows the current m_FrameIdx again. Any other index out of range is logged and ignored,
// and the frame stays as it was.
void KxCAppMesh::Playback_Goto(int index)
{
    const int n = Total_Frames();
    if (n == 0) return;
    if (index != -1) {
        if (index < 0 || index >= n) {
            Throw_Debug_Msg("KxCAppMesh", "Playback_Goto", "Index is out of range");
            return;
        }
        m_FrameIdx = index;
    }
    const KxCPose& pose = *m_Frames[m_FrameIdx];
    for (auto v : vertices()) property(m_VPoint_Prop, v) = pose[v.idx()];
    // The box, the normals and then the VBO are refreshed after the positions are written, so they
    // match the new frame.
    Update_AABB(false);
    Update_Normals();
    if (has_VBO()) Update_VBO(3);
}

void KxCAppMesh::Playback(const KxCAnimeProp* anime)
{
    const int n = Total_Frames();
    if (n == 0 || !anime) return;
    // Looping wraps: with 4 frames, index 3 becomes 4 % 4 = 0. Without looping, the step past the
    // end is undone and nothing is redrawn, so the mesh stays at its last frame.
    ++m_FrameIdx;
    if (anime->Loop()) {
        m_FrameIdx %= n;
        Playback_Goto(-1);
    } else if (m_FrameIdx < n) {
        Playback_Goto(-1);
    } else {
        m_FrameIdx = n - 1;
    }
}

void KxCAppMesh::Playback_Fwd()
{
    const int n = Total_Frames();
    if (n == 0) return;
    // Unlike a looping Playback, stepping forward never wraps; it stays on the last frame.
    if (++m_FrameIdx < n) Playback_Goto(-1);
    else m_FrameIdx = n - 1;
}

void KxCAppMesh::Playback_Rew()
{
    if (Total_Frames() == 0) return;
    // Stepping back clamps at frame 0 without redrawing.
    if (--m_FrameIdx >= 0) Playback_Goto(-1);
    else m_FrameIdx = 0;
}

} // namespace OrvaneImage
