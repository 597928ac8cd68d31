#include "mesh/KxVertexFrames.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace KxMesh {

namespace {

/// Where a format keeps its frame count and table, and where a frame's name lies.
struct KxCFrameLayout {
    const char* Magic;
    std::size_t Count_At, Table_At; ///< header offsets of the frame count and the table's offset
    std::size_t Stride_At;          ///< header offset of the frame size; 0: Fixed_Stride
    std::size_t Fixed_Stride;
    std::size_t Name_At;            ///< offset of the 16-byte name in a frame
};

// MD2: frames of framesize bytes, scale and translation first; MD3: 56-byte frames, bounds,
// origin and radius first.
const KxCFrameLayout kMd2{"IDP2", 40, 56, 16, 0, 24};
const KxCFrameLayout kMd3{"IDP3", 76, 92, 0, 56, 40};

std::int32_t Little_Int(const std::string& bytes, std::size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                     static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

/// "run12" -> "run"; "" -> "frames".
std::string Stem(const char* name16)
{
    std::string name(name16, strnlen(name16, 16));
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    return name.empty() ? "frames" : name;
}

std::vector<std::string> Frame_Names(const std::string& bytes, const KxCFrameLayout& layout)
{
    const std::size_t header = std::max(layout.Table_At, layout.Stride_At) + 4;
    if (bytes.size() < header || bytes.compare(0, 4, layout.Magic) != 0) return {};
    const std::int64_t count = Little_Int(bytes, layout.Count_At);
    const std::int64_t table = Little_Int(bytes, layout.Table_At);
    const std::int64_t stride =
        layout.Stride_At ? Little_Int(bytes, layout.Stride_At) : static_cast<std::int64_t>(layout.Fixed_Stride);
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (count <= 0 || table < 0 || stride < static_cast<std::int64_t>(layout.Name_At + 16) ||
        table + count * stride > size)
        return {};
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < count; ++i)
        names.push_back(Stem(bytes.data() + table + i * stride + static_cast<std::int64_t>(layout.Name_At)));
    return names;
}

/// The whole file when it starts with one of the magic words; else "".
std::string Bytes_Of(const std::string& file, std::initializer_list<const char*> magics)
{
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4) ||
        std::none_of(magics.begin(), magics.end(), [&magic](const char* m) { return std::memcmp(magic, m, 4) == 0; }))
        return "";
    in.seekg(0);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An MD3 surface's header, from its start.
constexpr std::size_t kSurface_Frames = 72, kSurface_Vertices = 80, kSurface_Triangles = 84, kSurface_Triangles_At = 88,
                      kSurface_Xyz_At = 100, kSurface_End_At = 104, kSurface_Header = 108;
constexpr std::size_t kMd3_Surfaces = 84, kMd3_Surfaces_At = 100;
constexpr float kMd3_Step = 1.0f / 64.0f;

std::int16_t Little_Short(const std::string& bytes, std::size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

/// One surface's corners in frame, appended to out; false when it does not fit in bytes.
bool Surface_Corners(const std::string& bytes, std::int64_t at, int frame, std::vector<std::array<float, 3>>& out,
                     std::int64_t& next)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (at < 0 || at + static_cast<std::int64_t>(kSurface_Header) > size) return false;
    const auto field = [&](std::size_t offset) -> std::int64_t { return Little_Int(bytes, static_cast<std::size_t>(at) + offset); };
    const std::int64_t frames = field(kSurface_Frames), vertices = field(kSurface_Vertices);
    const std::int64_t triangles = field(kSurface_Triangles), tris_at = at + field(kSurface_Triangles_At);
    const std::int64_t xyz_at = at + field(kSurface_Xyz_At);
    next = at + field(kSurface_End_At);
    // Beyond Quake III's own bounds by far, and far from overflowing the sizes below.
    if (next <= at || vertices < 0 || triangles < 0 || frame >= frames || frames > (1 << 20) || vertices > (1 << 24) ||
        triangles > (1 << 24))
        return false;
    if (vertices == 0 || triangles == 0) return true; // Assimp skips it
    if (tris_at < at || tris_at + triangles * 12 > size || xyz_at < at || xyz_at + frames * vertices * 8 > size)
        return false;
    for (std::int64_t t = 0; t < triangles; ++t)
        for (std::int64_t c = 0; c < 3; ++c) {
            const std::int64_t index = Little_Int(bytes, static_cast<std::size_t>(tris_at + t * 12 + c * 4));
            if (index < 0 || index >= vertices) return false;
            const auto v = static_cast<std::size_t>(xyz_at + (frame * vertices + index) * 8);
            out.push_back({Little_Short(bytes, v) * kMd3_Step, Little_Short(bytes, v + 2) * kMd3_Step,
                           Little_Short(bytes, v + 4) * kMd3_Step});
        }
    return true;
}

} // namespace

bool Is_Md3_File(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic, kMd3.Magic, 4) == 0;
}

std::vector<std::vector<std::array<float, 3>>> Md3_Frame_Corners(const std::string& file, int frame)
{
    const std::string bytes = Bytes_Of(file, {kMd3.Magic});
    if (bytes.size() < kMd3_Surfaces_At + 4 || frame < 0) return {};
    const std::int64_t surfaces = Little_Int(bytes, kMd3_Surfaces);
    std::int64_t at = Little_Int(bytes, kMd3_Surfaces_At);
    std::vector<std::vector<std::array<float, 3>>> out;
    for (std::int64_t s = 0; s < surfaces; ++s) {
        std::vector<std::array<float, 3>> corners;
        std::int64_t next = 0;
        if (!Surface_Corners(bytes, at, frame, corners, next)) return {};
        if (!corners.empty()) out.push_back(std::move(corners));
        at = next;
    }
    return out;
}

std::vector<KxCFrameRun> Vertex_Frame_Runs(const std::string& file)
{
    // Only a file that starts as one is read whole.
    const std::string bytes = Bytes_Of(file, {kMd2.Magic, kMd3.Magic});
    std::vector<std::string> names = Frame_Names(bytes, kMd2);
    if (names.empty()) names = Frame_Names(bytes, kMd3);
    std::vector<KxCFrameRun> runs;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (runs.empty() || runs.back().Name != names[i]) runs.push_back({names[i], static_cast<int>(i), 0});
        ++runs.back().Count;
    }
    return runs;
}

} // namespace KxMesh
