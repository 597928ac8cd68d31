#pragma once
// The animations a model file holds (the skins and morph targets of glTF, FBX
// and Collada files, the vertex frames of MD2 and MD3 files): what a read asks
// of them, and what it gives back.
#include <cmath>
#include <string>
#include <vector>

#include <OpenMesh/Core/Geometry/VectorT.hh>

namespace KxMesh {

/// One animation of a file.
struct KxCClip {
    std::string Name;   ///< as the file names it; "clip_N" (N from 1) for one without a name
    double Seconds = 0; ///< from its first key to its last
};

/// Keyframes of a clip at fps keyframes a second: one at every 1 / fps seconds from 0 up to
/// its length, so at least one (a length within a millionth of a key's time reaches it);
/// counts beyond a billion are given as a billion.
inline long long Clip_Keyframes(const KxCClip& clip, double fps)
{
    const double after_first = std::floor(clip.Seconds * fps + 1e-6);
    return after_first >= 0 && after_first < 1e9 ? static_cast<long long>(after_first) + 1 : 1000000000LL;
}

/// What a read does with the file's animations: it always lists them; it evaluates one when asked.
struct KxCClipRequest {
    bool Evaluate = false; ///< evaluate Clip into keyframes; the mesh read is then its first
    std::string Clip;      ///< the clip by name; "" the first
    double Fps = 12;       ///< keyframes per second of the clip
};

/// The clips of a file and the keyframes of the one evaluated. Keyframes share the mesh's
/// connectivity: each holds a position per vertex of the mesh as read, turned up as it is.
struct KxCFileAnimation {
    std::vector<KxCClip> Clips;
    int Chosen = -1; ///< the clip evaluated, or -1
    std::vector<std::vector<OpenMesh::Vec3d>> Poses;
};

} // namespace KxMesh
