#pragma once
// Malformed model files shared by the reader test and the command-line test.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace orvane_test {

struct BadFile {
    const char* name;
    std::string content;
    const char* message;
};

inline void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

inline std::string Garbage()
{
    std::string s;
    unsigned int x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>(x >> 24);
    }
    return s;
}

// A binary PLY holding one triangle with a NaN corner (text formats cannot carry one).
inline std::string Binary_Ply_With_Nan()
{
    std::string s = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                    "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
    const float points[9] = {0, 0, 0, std::nanf(""), 0, 0, 0, 1, 0};
    s.append(reinterpret_cast<const char*>(points), sizeof points);
    const unsigned char corners = 3;
    const std::int32_t face[3] = {0, 1, 2};
    s.append(reinterpret_cast<const char*>(&corners), 1);
    s.append(reinterpret_cast<const char*>(face), sizeof face);
    return s;
}

/// Bytes of values in big-endian order, as binary OFF files hold them.
template <class T>
std::string Big_Endian(std::initializer_list<T> values)
{
    std::string s;
    for (T v : values) {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        for (std::size_t i = sizeof(T); i-- > 0;) s += raw[i];
    }
    return s;
}

// A binary OFF whose header claims 2^31 - 1 vertices and faces.
inline std::string Binary_Off_Claiming_Too_Much()
{
    return "OFF BINARY\n" + Big_Endian<std::int32_t>({2147483647, 2147483647, 0}) + Big_Endian<float>({0, 0, 0});
}

/// Malformed model files; every one must give the reader's line and no mesh.
inline const std::vector<BadFile>& Bad_Files()
{
    static const std::vector<BadFile> files = {
        {"missing.obj", "", "Unsupported or Unknown file"},
        {"empty.obj", "", "No triangle in file"},
        {"garbage.obj", Garbage(), "No triangle in file"},
        {"unknown.xyz", "v 0 0 0\n", "Unsupported or Unknown file"},
        {"out_of_range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 7\n", "Invalid face in file"},
        {"zero_index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "Invalid face in file"},
        {"negative.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf -1 -2 -9\n", "Invalid face in file"},
        {"two_corners.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2\n", "Invalid face in file"},
        {"nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nv 1 1 0\nf 1 3 4\n", "Invalid vertex in file"},
        {"inf.obj", "v 0 0 0\nv 1 0 0\nv 0 inf 0\nf 1 2 3\n", "Invalid vertex in file"},
        {"huge.obj", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\nf 1 2 3\n", "Invalid vertex in file"},
        {"nan.off", "OFF\n3 1 0\n0 0 0\nnan 0 0\n0 1 0\n3 0 1 2\n", "Invalid vertex in file"},
        {"short_face.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1\n", "Invalid face in file"},
        {"nan.ply", Binary_Ply_With_Nan(), "Invalid vertex in file"},
        {"too_many.off", Binary_Off_Claiming_Too_Much(), "Invalid vertex in file"},
        {"too_many.ply", "ply\nformat ascii 1.0\nelement vertex 2000000000\nproperty float x\nproperty float y\n"
                         "property float z\nend_header\n0 0 0\n", "Invalid vertex in file"},
        {"no_end.ply", "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n",
         "Unsupported or Unknown file"},
        {"no_xyz.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float u\nend_header\n1\n",
         "Invalid vertex in file"},
        {"corner_past_end.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
                                "end_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n", "Invalid face in file"},
    };
    return files;
}

} // namespace orvane_test
