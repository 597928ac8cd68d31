// Model files of every kind the mesh layer reads: Assimp's sample files where Debian's
// assimp-testmodels is installed, files made here for animations, up axes and faces wound
// the wrong way, and hostile files for the reader that runs Assimp in a child process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <OpenMesh/Core/IO/MeshIO.hh>

#include "bad_mesh_files.h"
#include "mesh/KxCIOManager.h"
#include "mesh/KxCMesh.h"
#include "mesh/KxChildProcess.h"
#include "model_fixtures.h"
#include "test_support.h"

using KxMesh::KxCIOManager;
using KxMesh::KxCIOOption;
using KxMesh::KxCMesh;
using KxUtils::KxEnumUpAxis;
using OpenMesh::Vec3d;
using namespace orvane_test;

namespace {

/// Reads file as read with the option's up axis and clip; the warning lines it logged in warnings.
KxCStatus Read(KxCMesh& m, const fs::path& file, KxEnumUpAxis up = KxEnumUpAxis::File,
               const KxMesh::KxCClipRequest& clip = {}, std::string* warnings = nullptr)
{
    KxCIOOption option;
    option.set_Up_Axis(up);
    option.set_Clip_Request(clip);
    testing::internal::CaptureStderr();
    const KxCStatus read = m.Read_Mesh(file.string(), option);
    const std::string err = testing::internal::GetCapturedStderr();
    if (warnings) *warnings = err;
    return read;
}

/// Read, passing when the file was read and naming the reason when not.
testing::AssertionResult Read_Ok(KxCMesh& m, const fs::path& file, KxEnumUpAxis up = KxEnumUpAxis::File,
                                 const KxMesh::KxCClipRequest& clip = {}, std::string* warnings = nullptr)
{
    const KxCStatus read = Read(m, file, up, clip, warnings);
    if (read) return testing::AssertionSuccess();
    return testing::AssertionFailure() << read.Reason();
}

/// The extent of positions along each axis.
Vec3d Extent(const std::vector<Vec3d>& points)
{
    Vec3d lo(1e300), hi(-1e300);
    for (const Vec3d& p : points) {
        lo.minimize(p);
        hi.maximize(p);
    }
    return hi - lo;
}

std::vector<Vec3d> Points(const KxCMesh& m)
{
    std::vector<Vec3d> out;
    for (auto v : m.vertices()) out.push_back(m.point(v));
    return out;
}

/// Six times the signed volume the faces enclose: positive when they face outward.
double Volume6(const KxCMesh& m)
{
    double v = 0;
    for (auto f : m.faces()) {
        auto c = m.cfv_iter(f);
        const Vec3d &a = m.point(*c), &b = m.point(*++c), &d = m.point(*++c);
        v += OpenMesh::dot(a, OpenMesh::cross(b, d));
    }
    return v;
}

// --- Sample files of other programs --------------------------------------------------------

struct SampleFile {
    const char* path;  ///< under the assimp-testmodels folder
    std::size_t faces; ///< of the mesh as read: every mesh of the scene in one
    std::size_t clips;
};

void PrintTo(const SampleFile& f, std::ostream* os) { *os << f.path; }

const SampleFile kSamples[] = {
    {"PLY/cube.ply", 12, 0},
    {"STL/Spider_binary.stl", 1312, 0},
    {"OFF/Wuson.off", 3732, 0},
    {"OBJ/spider.obj", 1368, 0},
    {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", 12, 0},
    {"glTF2/BoxTextured-glTF/BoxTextured.gltf", 12, 0},
    {"glTF2/simple_skin/simple_skin.gltf", 8, 1},
    {"FBX/spider.fbx", 1312, 0},
    {"FBX/huesitos.fbx", 120, 1},
    {"Collada/duck.dae", 4212, 0},
    {"Collada/teapots.DAE", 2976, 0},
    {"3DS/fels.3ds", 768, 0},
    {"X/anim_test.x", 840, 1},
    {"MD2/sydney.md2", 679, 16},
    {"MD5/SimpleCube.md5mesh", 12, 0},
    {"SMD/WusonSMD.smd", 3732, 1},
    {"LWO/LWO2/boxuv.lwo", 12, 0},
    {"BLEND/Suzanne_248.blend", 3872, 0},
    {"AC/Wuson.ac", 3732, 0},
    {"MS3D/jeep1.ms3d", 2032, 0},
    {"Ogre/TheThing/Mesh.mesh.xml", 2656, 0},
};

class SampleFiles : public ::testing::TestWithParam<SampleFile> {};

TEST_P(SampleFiles, LoadAsOneModelWithTheirClips)
{
    const SampleFile& f = GetParam();
    if (!fs::exists(Assimp_Model(f.path))) GTEST_SKIP() << "assimp-testmodels has no " << f.path;
    KxCMesh m;
    ASSERT_TRUE(Read_Ok(m, Assimp_Model(f.path)));
    EXPECT_EQ(m.n_faces(), f.faces);
    EXPECT_EQ(m.File_Animation().Clips.size(), f.clips);
    const Vec3d e = Extent(Points(m));
    EXPECT_TRUE(std::isfinite(e.norm()) && e.max() > 0) << e;
}

INSTANTIATE_TEST_SUITE_P(Assimp, SampleFiles, ::testing::ValuesIn(kSamples), [](const auto& info) {
    std::string n = info.param.path;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// --- Animations ------------------------------------------------------------------------------

TEST(FileAnimations, AGltfListsItsClipsAndEvaluatesTheOneAsked)
{
    TempDir dir;
    Write_File(dir / "cube.gltf", Animated_Cube_Gltf());
    KxCMesh still;
    ASSERT_TRUE(Read_Ok(still, dir / "cube.gltf"));
    EXPECT_EQ(still.n_vertices(), 8u) << "corners at one place are one vertex";
    const auto& clips = still.File_Animation().Clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].Name, "stretch");
    EXPECT_DOUBLE_EQ(clips[0].Seconds, 1.0);
    EXPECT_EQ(clips[1].Name, "slide");
    EXPECT_DOUBLE_EQ(clips[1].Seconds, 0.5);
    EXPECT_TRUE(still.File_Animation().Poses.empty()) << "none asked for";

    // The morph target at 2 keyframes a second: the top lifted by 0, 0.5 and 1.
    KxCMesh stretch;
    ASSERT_TRUE(Read(stretch, dir / "cube.gltf", KxEnumUpAxis::File, {true, "stretch", 2}));
    ASSERT_EQ(stretch.File_Animation().Poses.size(), 3u);
    EXPECT_EQ(stretch.File_Animation().Chosen, 0);
    for (int k = 0; k < 3; ++k) {
        const auto& pose = stretch.File_Animation().Poses[static_cast<std::size_t>(k)];
        ASSERT_EQ(pose.size(), stretch.n_vertices());
        EXPECT_NEAR(Extent(pose)[1], 1 + 0.5 * k, 1e-6) << k;
        EXPECT_NEAR(Extent(pose)[0], 1, 1e-6) << k;
    }
    // The mesh read is the clip's first keyframe.
    EXPECT_NEAR(Extent(Points(stretch))[1], 1, 1e-6);

    // The node track at 4 keyframes a second: the whole cube moves along x by 0.25 a keyframe.
    KxCMesh slide;
    ASSERT_TRUE(Read(slide, dir / "cube.gltf", KxEnumUpAxis::File, {true, "slide", 4}));
    const auto& poses = slide.File_Animation().Poses;
    ASSERT_EQ(poses.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t v = 0; v < poses[k].size(); ++v)
            EXPECT_NEAR(poses[k][v][0] - poses[0][v][0], 0.25 * static_cast<double>(k), 1e-6);

    // A clip the file does not have is named with those it has.
    KxCMesh none;
    const KxCStatus none_read = Read(none, dir / "cube.gltf", KxEnumUpAxis::File, {true, "walk", 12});
    EXPECT_FALSE(none_read);
    EXPECT_EQ(none_read.Reason(), "has no clip 'walk' (its clips: stretch, slide)");
    EXPECT_EQ(none.n_vertices(), 0u);
}

TEST(FileAnimations, Md3FramesAreKeyframesATenthOfASecondApart)
{
    TempDir dir;
    Write_File(dir / "tetra.md3", Growing_Tetra_Md3());
    KxCMesh m;
    ASSERT_TRUE(Read_Ok(m, dir / "tetra.md3", KxEnumUpAxis::File, {true, "", 20}));
    const auto& a = m.File_Animation();
    ASSERT_EQ(a.Clips.size(), 1u);
    EXPECT_EQ(a.Clips[0].Name, "grow");
    EXPECT_DOUBLE_EQ(a.Clips[0].Seconds, 0.1);
    // At 20 a second the middle keyframe lies halfway between the two frames.
    ASSERT_EQ(a.Poses.size(), 3u);
    const double first = Extent(a.Poses[0]).max();
    EXPECT_NEAR(Extent(a.Poses[1]).max(), 1.5 * first, 1e-6);
    EXPECT_NEAR(Extent(a.Poses[2]).max(), 2.0 * first, 1e-6);
}

TEST(FileAnimations, ASkinMovesWithItsBones)
{
    const fs::path file = Assimp_Model("glTF2/simple_skin/simple_skin.gltf");
    if (!fs::exists(file)) GTEST_SKIP() << "assimp-testmodels is not installed";
    KxCMesh m;
    ASSERT_TRUE(Read_Ok(m, file, KxEnumUpAxis::File, {true, "", 4}));
    const auto& poses = m.File_Animation().Poses;
    ASSERT_EQ(poses.size(), 23u); // 5.5 s
    // At 1 s the upper joint has turned a quarter: the top of the strip has left its place.
    double moved = 0;
    for (std::size_t v = 0; v < poses[0].size(); ++v) moved = std::max(moved, (poses[4][v] - poses[0][v]).norm());
    EXPECT_GT(moved, 0.1);
    for (const auto& pose : poses) EXPECT_TRUE(std::isfinite(Extent(pose).norm()));
}

// --- Up axis ---------------------------------------------------------------------------------

TEST(UpAxis, TheFilesOwnOrTheOneAsked)
{
    TempDir dir;
    Write_File(dir / "tall.dae", Tall_Box_Collada_Z_Up());
    Write_File(dir / "tall.fbx", Tall_Box_Fbx_Z_Up());
    Write_File(dir / "tall.obj", Cube_Obj({}, 2.0f));
    const struct {
        const char* file;
        KxEnumUpAxis up;
        int tall; ///< the axis the box is 2 long along once read
    } cases[] = {
        {"tall.dae", KxEnumUpAxis::File, 1}, // Collada states Z_UP
        {"tall.dae", KxEnumUpAxis::Pos_Y, 2},
        {"tall.dae", KxEnumUpAxis::Pos_Z, 1},
        {"tall.fbx", KxEnumUpAxis::File, 1}, // its global settings say +Z
        {"tall.fbx", KxEnumUpAxis::Pos_Y, 2},
        {"tall.obj", KxEnumUpAxis::File, 2}, // OBJ states nothing: +Y
        {"tall.obj", KxEnumUpAxis::Pos_Z, 1},
        {"tall.obj", KxEnumUpAxis::Neg_Z, 1},
        {"tall.obj", KxEnumUpAxis::Pos_X, 2},
    };
    for (const auto& c : cases) {
        KxCMesh m;
        ASSERT_TRUE(Read(m, dir / c.file, c.up)) << c.file;
        const Vec3d e = Extent(Points(m));
        EXPECT_NEAR(e[c.tall], 2, 1e-6) << c.file << " " << static_cast<int>(c.up);
        EXPECT_GT(Volume6(m), 0) << "a turn keeps faces outward";
    }
    // +Z up brings the file's top to +Y and its -Y (a Z-up tool's front) to +Z; -Z the other way.
    for (auto [up, top] : {std::pair{KxEnumUpAxis::Pos_Z, 2.0}, std::pair{KxEnumUpAxis::Neg_Z, -2.0}}) {
        KxCMesh m;
        ASSERT_TRUE(Read(m, dir / "tall.obj", up));
        EXPECT_EQ(m.point(OpenMesh::VertexHandle(4)), Vec3d(0, top, 0)); // (0, 0, 2) in the file
        EXPECT_EQ(m.point(OpenMesh::VertexHandle(3))[2], up == KxEnumUpAxis::Pos_Z ? -1.0 : 1.0); // (0, 1, 0)
    }
}

// --- Orientation -----------------------------------------------------------------------------

struct WoundFile {
    const char* name;
    std::string content;
    const char* warning; ///< the line the read logs
    double normal_z;     ///< for the flat grid: every face's normal z; 0 for a closed cube
};

void PrintTo(const WoundFile& f, std::ostream* os) { *os << f.name; }

const std::vector<WoundFile>& Wound_Files()
{
    static const std::vector<WoundFile> files = {
        {"outward.obj", Cube_Obj({}), "", 0},
        {"inside_out.obj", Cube_Obj(std::vector<bool>(12, true)), "inside_out.obj: 12 faces flipped\n", 0},
        // Refused once as "a face refers to a vertex the file does not have".
        {"one_reversed.stl", Cube_Stl_One_Facet_Reversed(), "one_reversed.stl: 1 face flipped\n", 0},
        {"mixed.obj", Cube_Obj({true, false, true, true, false, false, true, false, true, true, false, true}),
         "mixed.obj: 7 faces flipped\n", 0},
        // An open surface keeps the way most of its faces face, whichever face comes first.
        {"grid_first_odd.obj", Grid_Obj(0), "grid_first_odd.obj: 1 face flipped\n", 1},
        {"grid_last_odd.obj", Grid_Obj(7), "grid_last_odd.obj: 1 face flipped\n", 1},
    };
    return files;
}

class WoundFaces : public ::testing::TestWithParam<WoundFile> {};

TEST_P(WoundFaces, FaceOutwardOrWithTheirMajority)
{
    const WoundFile& f = GetParam();
    TempDir dir;
    Write_File(dir / f.name, f.content);
    KxCMesh m;
    std::string warnings;
    ASSERT_TRUE(Read_Ok(m, dir / f.name, KxEnumUpAxis::File, {}, &warnings));
    EXPECT_EQ(warnings, f.warning);
    if (f.normal_z == 0) {
        EXPECT_EQ(m.n_vertices(), 8u) << "one closed part";
        EXPECT_GT(Volume6(m), 0);
        return;
    }
    for (auto face : m.faces()) EXPECT_DOUBLE_EQ(m.Cal_Face_Normal(m.get_VPoint_Prop(), face)[2], f.normal_z);
}

INSTANTIATE_TEST_SUITE_P(Table, WoundFaces, ::testing::ValuesIn(Wound_Files()), [](const auto& info) {
    const std::string n = info.param.name;
    return n.substr(0, n.find('.'));
});

// --- Hostile files ---------------------------------------------------------------------------

TEST(HostileFiles, TheModelReaderRefusesWithAReasonAndTheProgramGoesOn)
{
    TempDir dir;
    std::string huge_md2 = "IDP2";
    Append_Raw<std::int32_t>(huge_md2, {8, 0, 0, 40, 0, 3, 0, 1, 0, 2147483647, 68, 68, 68, 68, 68, 68});
    const std::string glb = Read_File(Assimp_Model("glTF2/BoxTextured-glTF-Binary/BoxTextured.glb"));
    // A clip of a billion seconds: its keyframes would pass the poses' limit.
    const std::string endless = Animated_Cube_Gltf(1e9f);
    const struct {
        const char* name;
        std::string content;
        const char* reason; ///< what the failure's reason starts with
        KxMesh::KxCClipRequest clip;
    } cases[] = {
        {"garbage.fbx", Garbage(), "the model reader refuses it: ", {}},
        {"garbage.glb", Garbage(), "the model reader refuses it: ", {}},
        {"empty.dae", "", "the model reader refuses it: ", {}},
        {"cut.glb", glb.substr(0, glb.size() / 2), "the model reader refuses it: ", {}},
        {"huge_frames.md2", huge_md2, "the model reader refuses it: ", {}},
        {"no_triangle.gltf", "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{}]}",
         "", {}},
        {"endless.gltf", endless, "the animation's ", {true, "stretch", 120}},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "cut.glb" && glb.empty()) continue;
        Write_File(dir / c.name, c.content);
        KxCMesh m;
        const KxCStatus read = Read(m, dir / c.name, KxEnumUpAxis::File, c.clip);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(read.Reason().rfind(c.reason, 0), 0u) << c.name << ": " << read.Reason();
        EXPECT_FALSE(read.Reason().empty()) << c.name;
        EXPECT_EQ(read.Reason().find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(m.n_vertices(), 0u) << c.name;
    }
}

TEST(HostileFiles, SampleFilesAssimpRefusesOrCannotUse)
{
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"glTF2/RecursiveNodes/RecursiveNodes.gltf", "the model reader refuses it: GLTF: Object at index 0"},
        {"glTF2/BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "a vertex is not three finite numbers"},
        {"glTF2/MissingBin/BoxTextured.gltf", "the model reader refuses it: GLTF: could not open referenced file"},
        {"glTF2/IndexOutOfRange/AllIndicesOutOfRange.gltf", "the model reader refuses it: "},
        {"invalid/empty.x", "the model reader refuses it: "},
    };
    for (const auto& c : cases) {
        if (!fs::exists(Assimp_Model(c.path))) continue;
        KxCMesh m;
        const KxCStatus read = Read(m, Assimp_Model(c.path));
        EXPECT_FALSE(read) << c.path;
        EXPECT_EQ(read.Reason().rfind(c.reason, 0), 0u) << c.path << ": " << read.Reason();
    }
}

TEST(HostileFiles, AChildThatDiesHangsOrFloodsCostsOnlyItsAnswer)
{
    using KxMesh::KxEnumChild;
    std::string out;
    EXPECT_EQ(KxMesh::Run_In_Child([] { return std::string("whole"); }, 10, 100, out), KxEnumChild::Done);
    EXPECT_EQ(out, "whole");
    EXPECT_EQ(KxMesh::Run_In_Child([]() -> std::string { std::abort(); }, 10, 100, out), KxEnumChild::Died);
    EXPECT_EQ(KxMesh::Run_In_Child([]() -> std::string { std::raise(SIGSEGV); return ""; }, 10, 100, out),
              KxEnumChild::Died);
    EXPECT_EQ(KxMesh::Run_In_Child([]() -> std::string { _exit(0); }, 10, 100, out), KxEnumChild::Died)
        << "an end without an answer";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KxMesh::Run_In_Child(
                  [] {
                      std::this_thread::sleep_for(std::chrono::seconds(30));
                      return std::string();
                  },
                  0.3, 100, out),
              KxEnumChild::Timed_Out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(KxMesh::Run_In_Child([] { return std::string(1 << 20, 'x'); }, 10, 1000, out), KxEnumChild::Too_Much);
    EXPECT_TRUE(out.empty());
}

} // namespace
