#pragma once
// The frames of a vertex-animated model (Quake's MD2 and MD3): every frame is
// a whole pose of the mesh, named after the motion it belongs to ("run1",
// "run2", ... "attack1"); runs of frames of one name are the file's clips.
#include <string>
#include <vector>

namespace KxMesh {

/// A clip of a vertex-animated file: Count frames from First.
struct KxCFrameRun {
    std::string Name;
    int First = 0;
    int Count = 0;
};

/// Frames a second Quake plays vertex-animated models at: frame k of a clip is at k / 10 s.
constexpr double kVertex_Frames_Per_Second = 10.0;

/// The frame runs of an MD2 or MD3 file (by its header), consecutive frames whose names
/// agree once their trailing digits go; a run without a name is "frames". Empty for another
/// file, or one whose header and frame table do not fit in it.
std::vector<KxCFrameRun> Vertex_Frame_Runs(const std::string& file);

} // namespace KxMesh
