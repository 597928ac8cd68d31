/*
 * Tests that KxCMesh reads and writes mesh files as expected. Each test writes a small file into a
 * TempDir, reads it into a fresh KxCMesh through the Read helper, and checks vertex and face
 * counts, positions, what was printed to stderr and the KxCStatus returned. Three parameterised
 * suites run tables of cases: non-manifold files, one tetrahedron in text and binary forms, and
 * the bad files from Bad_Files(). Each suite names its cases after the file. Every CaptureStderr
 * is ended by a GetCapturedStderr before the next capture begins.
 */
#include <gtest/gtest.h>

#include "mesh/KxCIOManager.h"
#include "mesh/KxCMesh.h"
#include "bad_mesh_files.h"
#include "test_support.h"

using KxMesh::KxCIOManager;
using KxMesh::KxCIOOption;
using KxMesh::KxCMesh;
using OpenMesh::Vec3d;
using namespace orvane_test;

namespace {

// Passes the path as a string and defaults to a plain KxCIOOption, so tests that give no option
// read with the defaults.
KxCStatus Read(KxCMesh& m, const fs::path& file, KxCIOOption opt = KxCIOOption())
{
    return m.Read_Mesh(file.string(), opt);
}

TEST(MeshFiles, QuadsAreReadAsTwoTriangles)
{
    TempDir dir;
    // The four corners 1-2-3-4 run counter-clockwise in the plane z = 0, so both triangles of the
    // split quad face +z.
    Write_File(dir / "quad.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    KxCMesh m;
    ASSERT_TRUE(Read(m, dir / "quad.obj"));
    EXPECT_EQ(m.n_vertices(), 4u);
    EXPECT_EQ(m.n_faces(), 2u);
    EXPECT_TRUE(m.get_VPoint_Prop().is_valid());
    // Vertex 0 belongs to both triangles, and both lie flat in z = 0, so its normal is expected to
    // be exactly (0, 0, 1).
    EXPECT_EQ(m.normal(OpenMesh::VertexHandle(0)), Vec3d(0, 0, 1));
}

TEST(MeshFiles, NegativeIndicesCountFromTheEnd)
{
    TempDir dir;
    // Indices -3, -2 and -1 name the last three vertices read so far, here 1, 2 and 3.
    Write_File(dir / "rel.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n");
    KxCMesh m;
    ASSERT_TRUE(Read(m, dir / "rel.obj"));
    EXPECT_EQ(m.n_faces(), 1u);
}

TEST(MeshFiles, LoadOptionsBoxCentreScale)
{
    TempDir dir;
    Write_File(dir / "box.obj", "v 1 1 1\nv 5 1 1\nv 1 3 1\nv 1 1 2\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    KxCMesh m;
    ASSERT_TRUE(Read(m, dir / "box.obj", KxCIOOption(KxCIOOption::Opt_AABB | KxCIOOption::Opt_Centerize, 1.0f)));
    ASSERT_NE(m.get_AABB(), nullptr);
    // The extents are 4 along x (1..5), 2 along y and 1 along z, so x is the largest side and is
    // the one brought to the scale 1.0.
    const Vec3d d = m.get_AABB()->Diagonal();
    EXPECT_NEAR(d[0], 1.02, 1e-12); // largest side 1, enlarged by 1 % per side
    EXPECT_NEAR(m.Center().norm(), 0.0, 1e-12);
    // Reading with these options is expected to leave has_VBO false.
    EXPECT_FALSE(m.has_VBO());
}

TEST(MeshFiles, OwnObjWriterWritesPositionsAndOneBasedFaces)
{
    TempDir dir;
    KxCMesh m;
    Make_Two_Triangles(m);
    // Positions in another property select the own writer.
    auto moved = OpenMesh::VPropHandleT<Vec3d>();
    m.add_property(moved, "v:moved");
    for (auto v : m.vertices()) m.property(moved, v) = m.point(v) + Vec3d(0.5, 0, 0);
    // The expected text shows each point moved 0.5 along x, so the writer takes positions from the
    // property named here and not from point().
    m.set_VPoint_Name("v:moved");
    KxCIOOption opt;
    ASSERT_TRUE(m.Save_Mesh((dir / "out.obj").string(), opt));
    // The square's triangles 0-1-2 and 0-2-3 are written with indices raised by one.
    EXPECT_EQ(Read_File(dir / "out.obj"), "v 0.5 0 0\nv 1.5 0 0\nv 1.5 1 0\nv 0.5 1 0\nf 1 2 3\nf 1 3 4\n");
    // An upper-case extension is not "obj": no writer for it, and no message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.Save_Mesh((dir / "out.OBJ").string(), opt));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(dir / "out.OBJ"));
}

TEST(MeshFiles, LibraryWriterRoundTrip)
{
    TempDir dir;
    KxCMesh m, back;
    Make_Cube(m);
    KxCIOOption opt;
    // Positions stay in the default property here, so the .off file goes through the library's
    // writer.
    ASSERT_TRUE(m.Save_Mesh((dir / "cube.off").string(), opt));
    ASSERT_TRUE(Read(back, dir / "cube.off"));
    // Make_Cube gives 8 vertices and 12 triangles, and the same counts come back after the round
    // trip.
    EXPECT_EQ(back.n_vertices(), 8u);
    EXPECT_EQ(back.n_faces(), 12u);
}

TEST(MeshFiles, ExtensionOfTheIOManager)
{
    const KxCIOManager* io = KxCIOManager::InstancePtr();
    EXPECT_EQ(io->get_File_Ext("a/model.obj"), "obj");
    EXPECT_EQ(io->get_File_Ext("model.OBJ"), "OBJ");
    // A name without a dot gives back the whole name, not an empty string.
    EXPECT_EQ(io->get_File_Ext("noext"), "noext");
}

// Valid files the library's importer can only link by separating some faces.
struct NonManifoldFile {
    const char* name;
    const char* content;
    std::size_t vertices, faces;
    const char* summary;
};

// Lets gtest show the file name in failure messages instead of dumping the struct's bytes.
void PrintTo(const NonManifoldFile& f, std::ostream* os) { *os << f.name; }

// The counts follow from each summary: 7 vertices plus 9 duplicated gives 16, and 5 plus 3 gives
// 8. In the last case, "f 1 2 2" repeats a corner and is dropped, leaving 1 of 2 faces.
const NonManifoldFile kNonManifold[] = {
    // Two closed tetrahedra that share vertex 1.
    {"tets.obj",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nv -1 0 0\nv 0 -1 0\nv 0 0 -1\n"
     "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\nf 1 5 6\nf 1 6 7\nf 1 7 5\nf 5 7 6\n",
     16, 8, "tets.obj: 9 non-manifold vertices duplicated\n"},
    // Three triangles on the edge 1-2.
    {"fin.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\nv 0 0 1\nf 1 2 3\nf 2 1 4\nf 1 2 5\n", 8, 3,
     "fin.obj: 3 non-manifold vertices duplicated\n"},
    // A repeated corner: the library drops the face.
    {"repeat.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 2\n", 3, 1, "repeat.obj: 1 face dropped\n"},
};

class MeshFilesNonManifold : public ::testing::TestWithParam<NonManifoldFile> {};

TEST_P(MeshFilesNonManifold, LoadWithOneSummaryLine)
{
    const NonManifoldFile& f = GetParam();
    TempDir dir;
    Write_File(dir / f.name, f.content);
    KxCMesh m;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Read(m, dir / f.name));
    // The summary is compared against all of stderr, so a read must print exactly that one line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), f.summary);
    EXPECT_EQ(m.n_vertices(), f.vertices);
    EXPECT_EQ(m.n_faces(), f.faces);
}

// Names each case after the file name up to its first dot, for example "tets".
INSTANTIATE_TEST_SUITE_P(Table, MeshFilesNonManifold, ::testing::ValuesIn(kNonManifold),
                         [](const auto& info) {
                             const std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(MeshFiles, OffWithCommentsPolygonsAndFaceColours)
{
    TempDir dir;
    // Comments come before and after the header, colours follow two faces' indices, and there is a
    // trailing comment and a blank line. The six quads become 12 triangles, and nothing may be
    // printed.
    Write_File(dir / "box.off", "# a unit cube\nOFF\n# counts\n8 6 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
                                "0 0 1\n1 0 1\n1 1 1\n0 1 1\n4 0 3 2 1 255 0 0\n4 4 5 6 7 0 255 0\n"
                                "4 0 1 5 4\n4 1 2 6 5 # right\n\n4 2 3 7 6\n4 3 0 4 7\n");
    KxCMesh m;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Read(m, dir / "box.off"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m.n_vertices(), 8u);
    EXPECT_EQ(m.n_faces(), 12u);
    // Vertex 6 is the seventh coordinate line, "1 1 1".
    EXPECT_EQ(m.point(OpenMesh::VertexHandle(6)), Vec3d(1, 1, 1));
}

// The same tetrahedron in the binary and text forms the own readers take.
struct TetraFile {
    const char* name;
    std::string content;
};

void PrintTo(const TetraFile& f, std::ostream* os) { *os << f.name; }

// The header fixes the order of each vertex: x and y as doubles, z as a float and red as a byte.
// Each face is a byte count with int indices plus an int flag, and one edge is two ints. Any data
// passed in must follow this layout.
std::string Tetra_Ply(const char* format, const std::string& data)
{
    return std::string("ply\nformat ") + format + " 1.0\ncomment made by hand\nelement vertex 4\nproperty double x\n"
           "property double y\nproperty float z\nproperty uchar red\nelement face 4\n"
           "property list uchar int vertex_indices\nproperty int flags\nelement edge 1\nproperty int vertex1\n"
           "property int vertex2\nend_header\n" + data;
}

// For big-endian data Big_Endian does the work; otherwise each value's bytes are appended in the
// order they are held in memory.
template <class T>
std::string Bytes(std::initializer_list<T> values, bool big)
{
    std::string s = big ? Big_Endian(values) : std::string();
    if (!big)
        for (T v : values) s.append(reinterpret_cast<const char*>(&v), sizeof v);
    return s;
}

std::string Tetra_Binary(bool big)
{
    std::string s;
    const double p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each vertex is written as two doubles, one float and the byte 7, which matches "0 0 0 7" in
    // the text file.
    for (const auto& q : p) s += Bytes<double>({q[0], q[1]}, big) + Bytes<float>({float(q[2])}, big) + "\x07";
    const int f[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    // Each face is a count byte of 3, three indices and the flag value 9.
    for (const auto& t : f) s += "\x03" + Bytes<std::int32_t>({t[0], t[1], t[2], 9}, big);
    // The single edge joins vertices 0 and 1.
    return s + Bytes<std::int32_t>({0, 1}, big);
}

const std::vector<TetraFile>& Tetra_Files()
{
    // The vector is static so that the references ValuesIn takes stay valid and the bytes are
    // built only once.
    static const std::vector<TetraFile> files = {
        {"text.ply", Tetra_Ply("ascii", "0 0 0 7\n1 0 0 7\n0 1 0 7\n0 0 1 7\n3 0 2 1 9\n3 0 1 3 9\n3 0 3 2 9\n"
                                        "3 1 2 3 9\n0 1\n")},
        {"little.ply", Tetra_Ply("binary_little_endian", Tetra_Binary(false))},
        {"big.ply", Tetra_Ply("binary_big_endian", Tetra_Binary(true))},
        {"binary.off", "OFF BINARY\n" + Big_Endian<std::int32_t>({4, 4, 6}) +
                           Big_Endian<float>({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}) +
                           Big_Endian<std::int32_t>({3, 0, 2, 1, 0, 3, 0, 1, 3, 3}) + Big_Endian<float>({1, 0, 0}) +
                           Big_Endian<std::int32_t>({3, 0, 3, 2, 0, 3, 1, 2, 3, 0})},
    };
    return files;
}

class MeshFilesTetra : public ::testing::TestWithParam<TetraFile> {};

TEST_P(MeshFilesTetra, ReadVerticesAndFacesInOrder)
{
    TempDir dir;
    Write_File(dir / GetParam().name, GetParam().content);
    KxCMesh m;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Read(m, dir / GetParam().name)) << testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.n_vertices(), 4u);
    EXPECT_EQ(m.n_faces(), 4u);
    EXPECT_EQ(m.point(OpenMesh::VertexHandle(3)), Vec3d(0, 0, 1));
    auto fv = m.cfv_iter(OpenMesh::FaceHandle(1));
    // The corners must come out in file order, 0 1 3, which shows the reader keeps each face's
    // winding.
    const int a = (fv++)->idx(), b = (fv++)->idx(), c = fv->idx();
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 1, 3}));
}

INSTANTIATE_TEST_SUITE_P(Table, MeshFilesTetra, ::testing::ValuesIn(Tetra_Files()), [](const auto& info) {
    const std::string name = info.param.name;
    // Keeps the extension so that cases with the same stem stay apart, for example "text_ply" and
    // "binary_off".
    return name.substr(0, name.find('.')) + "_" + name.substr(name.find('.') + 1);
});

TEST(MeshFiles, OmFilesTheLibraryCannotHandleAreRefused)
{
    // Found by fuzzing: halfedges naming halfedges the file never made, and a vertex chunk
    // whose dimensions trip an assertion (an abort) inside the library's reader.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"crash_topology.om", "a face refers to a vertex the file does not have"},
        {"crash_vertex_chunk.om", "the mesh library's OM reader breaks down on it (a malformed chunk)"},
    };
    for (const auto& c : cases) {
        KxCMesh m;
        testing::internal::CaptureStderr();
        // Reads fixed files from the fuzz corpus in the source tree rather than writing them here.
        const KxCStatus read = Read(m, fs::path(ORVANE_SOURCE_DIR) / "tests/fuzz/corpus/fuzz_mesh_om" / c.file);
        EXPECT_FALSE(read);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("KxCIOManager::Read_Mesh : "), std::string::npos);
        EXPECT_EQ(read.Reason(), c.reason) << c.file;
        EXPECT_EQ(m.n_vertices(), 0u);
    }
}

TEST(MeshFiles, PositionsFarFromTheOriginKeepTheirDigits)
{
    // A survey-like tetrahedron 4,000 km north: single precision would round its corners by 0.25.
    TempDir dir;
    // The extents are 10, 6 and 3, so x scales to 1 while y and z scale to 0.6 and 0.3, each then
    // widened by the same 1.02.
    Write_File(dir / "far.obj", "v 512345.125 4012345.5 100\nv 512355.125 4012345.5 100\n"
                                "v 512345.125 4012351.5 100\nv 512345.125 4012345.5 103\n"
                                "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    KxCMesh m;
    ASSERT_TRUE(Read(m, dir / "far.obj", KxCIOOption(KxCIOOption::Opt_AABB, 1.0f)));
    const Vec3d d = m.get_AABB()->Diagonal();
    EXPECT_NEAR(d[0], 1.02, 1e-9); // largest side 1, enlarged by 1 % per side
    EXPECT_NEAR(d[1], 0.6 * 1.02, 1e-9);
    EXPECT_NEAR(d[2], 0.3 * 1.02, 1e-9);
}

TEST(MeshFiles, PositionsNearTheOriginAreReadAsSinglePrecision)
{
    // What the library's readers always gave, so earlier pictures are made again.
    TempDir dir;
    Write_File(dir / "near.obj", "v 0.281526 0.266379 -1.55991e-08\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    KxCMesh m;
    ASSERT_TRUE(Read(m, dir / "near.obj"));
    const Vec3d p = m.point(OpenMesh::VertexHandle(0));
    // The expected values are the decimal text rounded to float and then widened to double, so
    // exact equality holds.
    EXPECT_EQ(p, Vec3d(double(0.281526f), double(0.266379f), double(-1.55991e-08f)));
}

class MeshFilesBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(MeshFilesBad, ReaderReportsAndLeavesTheMeshEmpty)
{
    const BadFile& bad = GetParam();
    TempDir dir;
    Make_Bad_File(dir.path(), bad);
    KxCMesh m;
    testing::internal::CaptureStderr();
    const KxCStatus read = Read(m, dir / bad.name, KxCIOOption(KxCIOOption::Opt_AABB, 1.0f));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read);
    EXPECT_NE(err.find(std::string("KxCIOManager::Read_Mesh : ") + bad.message), std::string::npos) << err;
    EXPECT_EQ(read.Reason(), bad.reason);
    EXPECT_EQ(m.n_vertices(), 0u);
    // A failed read must leave no bounding box, even though Opt_AABB was asked for.
    EXPECT_EQ(m.get_AABB(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MeshFilesBad, ::testing::ValuesIn(Bad_Files()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // gtest names allow only letters, digits and underscores, so every
                             // other character becomes '_'.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace
