/*
 * Builds a table of malformed model files, each paired with the reader's diagnostic line and the
 * reason a user is told, plus a writer that puts one case into a test folder. Most contents are
 * literal text; a few are generated: pseudo-random bytes, a binary PLY with a NaN coordinate, a
 * binary OFF whose header claims far more than it holds, and an OBJ polygon with too many corners.
 * The table is built on first call and shared by reference. "missing.obj" and "folder.obj" carry
 * no content, and Make_Bad_File treats them specially.
 */
#pragma once
// Malformed model files shared by the reader test and the command-line test.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace orvane_test {

// One test case; name is also the file name Make_Bad_File writes in the test folder.
struct BadFile {
    const char* name;
    // Raw bytes that may hold NULs, so a std::string with its own length rather than a C string.
    std::string content;
    const char* message; ///< the reader's diagnostic line
    std::string reason;  ///< what the user is told is wrong
};

// Lets GoogleTest print a parameterised case by its file name instead of dumping its bytes.
inline void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

// 4096 bytes from a fixed linear congruential sequence seeded with 12345, so every run writes the
// same garbage.
inline std::string Garbage()
{
    std::string s;
    unsigned int x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a sequence repeat with short periods.
        s += static_cast<char>(x >> 24);
    }
    return s;
}

// A binary PLY holding one triangle with a NaN corner (text formats cannot carry one).
inline std::string Binary_Ply_With_Nan()
{
    // Binary little-endian header: three float vertices and one face whose list is a uchar count
    // followed by int indices.
    std::string s = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                    "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
    // Only vertex 1 has a NaN x, which is why the nan.ply reason names vertex 1.
    const float points[9] = {0, 0, 0, std::nanf(""), 0, 0, 0, 1, 0};
    // The floats are appended as the host lays them out, which matches binary_little_endian on a
    // little-endian host.
    s.append(reinterpret_cast<const char*>(points), sizeof points);
    const unsigned char corners = 3;
    const std::int32_t face[3] = {0, 1, 2};
    // The count byte comes first and then three int32 indices, matching "list uchar int".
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
        // Bytes of each value are copied from last to first, which is big-endian order on a
        // little-endian host; int32 1 becomes 00 00 00 01.
        for (std::size_t i = sizeof(T); i-- > 0;) s += raw[i];
    }
    return s;
}

// A binary OFF whose header claims 2^31 - 1 vertices and faces.
inline std::string Binary_Off_Claiming_Too_Much()
{
    // 11 header bytes plus 12 count bytes plus 12 coordinate bytes make 35, the size the
    // too_many.off reason names.
    return "OFF BINARY\n" + Big_Endian<std::int32_t>({2147483647, 2147483647, 0}) + Big_Endian<float>({0, 0, 0});
}

/// A polygon of n corners on the unit circle, as OBJ.
inline std::string Obj_Polygon(int n)
{
    std::string s, face = "f";
    for (int i = 0; i < n; ++i) {
        // The corners are spaced by one full turn over n, and to_string writes six decimals.
        s += "v " + std::to_string(std::cos(i * 6.283185 / n)) + " " + std::to_string(std::sin(i * 6.283185 / n)) + " 0\n";
        face += " " + std::to_string(i + 1);
    }
    return s + face + "\n";
}

// One complete ASCII facet; cut.stl follows it with a second facet that breaks off after its first
// vertex.
inline const char* Stl_Facet = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";

/// Malformed model files; every one must give the reader's line, the user's reason and no
/// mesh. "missing.obj" is not written and "folder.obj" is made a folder (Make_Bad_File).
inline const std::vector<BadFile>& Bad_Files()
{
    // An ASCII PLY header for three vertices and one face, with the vertices already written, so a
    // case only appends its face line.
    const std::string header3 = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
                                "end_header\n0 0 0\n1 0 0\n0 1 0\n";
    static const std::vector<BadFile> files = {
        {"missing.obj", "", "Unsupported or Unknown file", "no such file"},
        {"folder.obj", "", "Unsupported or Unknown file", "is a folder"},
        {"empty.obj", "", "No triangle in file", "holds no triangle"},
        {"garbage.obj", Garbage(), "No triangle in file", "holds no triangle"},
        {"unknown.xyz", "v 0 0 0\n", "Unsupported or Unknown file", "is no model file of a type the program reads"},
        {"out_of_range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 7\n", "Invalid face in file",
         "line 5: face index 7 out of range (3 vertices before it)"},
        {"zero_index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "Invalid face in file",
         "line 4: face index 0 out of range (3 vertices before it)"},
        {"negative.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf -1 -2 -9\n", "Invalid face in file",
         "line 5: face index -9 out of range (3 vertices before it)"},
        {"two_corners.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2\n", "Invalid face in file",
         "line 5: a face needs three corners, this one has 2"},
        {"no_corners.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf\nf 1 2 3\n", "Invalid face in file",
         "line 4: a face needs three corners, this one has 0"},
        {"huge_polygon.obj", Obj_Polygon(1025), "Invalid face in file",
         "line 1026: a face of 1025 corners, more than the 1024 a face may have (split it into smaller ones)"},
        {"nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nv 1 1 0\nf 1 3 4\n", "Invalid vertex in file",
         "line 2: a vertex needs three finite numbers"},
        {"inf.obj", "v 0 0 0\nv 1 0 0\nv 0 inf 0\nf 1 2 3\n", "Invalid vertex in file",
         "line 3: a vertex needs three finite numbers"},
        {"huge.obj", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\nf 1 2 3\n", "Invalid vertex in file",
         "line 2: a vertex needs three finite numbers"},
        // Finite corners whose extent is not: nothing could scale the model to a size of 1.
        {"overflow.obj", "v -1.5e308 0 0\nv 1.5e308 0 0\nv 0 1 0\nf 1 2 3\n", "Invalid vertex in file",
         "its extent overflows a double (coordinates near 1e308)"},
        // A finite extent far out: the centre, a sum of positions, overflows.
        {"far_out.obj", "v 1.5e308 0 0\nv 1.5e308 1 0\nv 1.5e308 0 1\nf 1 2 3\n", "Invalid vertex in file",
         "its positions are not finite once centred and scaled to a size of 1"},
        {"nan.off", "OFF\n3 1 0\n0 0 0\nnan 0 0\n0 1 0\n3 0 1 2\n", "Invalid vertex in file",
         "line 4: a vertex needs three finite numbers"},
        {"short_face.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1\n", "Invalid face in file",
         "line 6: a face has fewer corners than it declares"},
        {"negative_counts.off", "OFF\n-3 1 0\n", "Invalid vertex in file",
         "line 2: the vertex and face counts are missing or negative"},
        {"no_magic.off", "OFF$BINARY\n3 1 0\n", "Unsupported or Unknown file", "does not start with an OFF header"},
        {"too_many.off", Binary_Off_Claiming_Too_Much(), "Invalid vertex in file",
         "declares 2147483647 vertices, more than its 35 bytes can hold"},
        {"nan.ply", Binary_Ply_With_Nan(), "Invalid vertex in file",
         "vertex 1 is cut short, not finite or lacks x, y or z"},
        {"too_many.ply", "ply\nformat ascii 1.0\nelement vertex 2000000000\nproperty float x\nproperty float y\n"
                         "property float z\nend_header\n0 0 0\n", "Invalid vertex in file",
         "declares 2000000000 of element 'vertex', more than its 115 bytes can hold"},
        {"nan_count.ply", "ply\nformat ascii 1.0\nelement vertex nan\nproperty float x\nend_header\n",
         "Unsupported or Unknown file", "line 3: the count of element 'vertex' is no whole number of 0 or more"},
        {"no_format.ply", "ply\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nend_header\n",
         "Unsupported or Unknown file", "the header has no format line (ascii or binary)"},
        {"no_end.ply", "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n",
         "Unsupported or Unknown file", "the header has no end_header"},
        {"no_xyz.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float u\nend_header\n1\n",
         "Invalid vertex in file", "vertex 0 is cut short, not finite or lacks x, y or z"},
        {"corner_past_end.ply", header3 + "3 0 1 3\n", "Invalid face in file",
         "face 0: index 3 out of range (3 vertices)"},
        {"list_cut_short.ply", header3 + "3 0 1\n", "Invalid face in file", "face 0: cut short or does not parse"},
        {"cut.stl", std::string("solid t\n") + Stl_Facet + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\n",
         "Invalid face in file", "the file ends inside a facet"},
        {"two_vertices.stl",
         "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\nendsolid t\n",
         "Invalid face in file", "line 7: a facet needs three vertices, this one has 2"},
        {"cut_binary.stl", std::string(84, '\0') + std::string(20, 'x'), "Invalid face in file",
         "a binary STL file of 104 bytes, which is not 84 + 50 per triangle"},
    };
    // Every call returns the same vector, so the element pointers stay valid for the whole test
    // run.
    return files;
}

/// Writes bad's file in folder (a folder for "folder.obj", nothing for "missing.obj").
inline void Make_Bad_File(const std::filesystem::path& folder, const BadFile& bad)
{
    const std::string name = bad.name;
    // Nothing is written, so the reader meets an absent file and reports "no such file".
    if (name == "missing.obj") return;
    if (name == "folder.obj") {
        // create_directory leaves an existing folder as it is, so the cases can be written twice
        // into one folder.
        std::filesystem::create_directory(folder / name);
        return;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // reader opens it; binary mode writes the bytes unchanged.
    std::ofstream(folder / name, std::ios::binary) << bad.content;
}

} // namespace orvane_test
