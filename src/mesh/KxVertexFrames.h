#pragma once
// The frames of a vertex-animated model (Quake's MD2 and MD3): every frame is
// a whole pose of the mesh, named after the motion it belongs to ("run1",
// "run2", ... "attack1"); runs of frames of one name are the file's clips.
// Assimp reads an MD2 frame on request, but an MD3 file's first frame only: the
// other frames of an MD3 file are read here.
#include <array>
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

/// True when file starts as an MD3 file.
bool Is_Md3_File(const std::string& file);

/// Frame `frame` of an MD3 file as Assimp lays out the file's first: for each surface with
/// triangles, in order, a position per corner of its triangles (in units of the file, 1/64
/// of a stored step). Empty when a surface, its triangles or the frame lie outside the file.
std::vector<std::vector<std::array<float, 3>>> Md3_Frame_Corners(const std::string& file, int frame);

} // namespace KxMesh
