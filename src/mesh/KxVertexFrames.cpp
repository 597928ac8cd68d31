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

} // namespace

std::vector<KxCFrameRun> Vertex_Frame_Runs(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    // Only a file that starts as one is read whole.
    if (!in.read(magic, 4) || (std::memcmp(magic, kMd2.Magic, 4) != 0 && std::memcmp(magic, kMd3.Magic, 4) != 0))
        return {};
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
