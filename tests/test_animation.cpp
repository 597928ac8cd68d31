// Keyframe animation: reading keys, blending frames and playback.
#include "analysis/KxCAppMesh.h"
#include "params/KxCAppProp.h"
#include "pipeline/driver/KxModelLoading.h"
#include "util/AppGlobal.h"
#include "test_support.h"

using OrvaneImage::KxCAppMesh;
using orvane_test::Expect_Near;

namespace {

/// Progress calls as text lines.
class RecordingSink : public KxCProgressSink {
public:
    // Each call becomes one line, "init text min max value", so tests can match the exact text;
    // reading three keys starts with "init Reading keyframe files... 0 2 0".
    void ProgressBar_Init(const std::string& text, int min, int max, int value) override
    {
        lines.push_back("init " + text + " " + std::to_string(min) + " " + std::to_string(max) + " " + std::to_string(value));
    }
    void ProgressBar_Update(const std::string& text, int value) override
    {
        lines.push_back("update " + text + " " + std::to_string(value));
    }
    // Every progress call in the order it came: front() is the first init and back() the last
    // update.
    std::vector<std::string> lines;
};

/// Two triangles over the square [0, s] x [0, s] at height z, as an OBJ file.
std::string Square_Obj(double s, double z, bool extra_vertex = false)
{
    std::ostringstream out;
    // Corners go (0,0), (s,0), (s,s), (0,s), so vertex 2 is (s, s, z); for s = 2 and z = 1 that is
    // (2, 2, 1), the point the tests read as Frame(f)[2].
    out << "v 0 0 " << z << "\nv " << s << " 0 " << z << "\nv " << s << " " << s << " " << z << "\nv 0 " << s << " " << z << "\n";
    // A fifth vertex no face uses, so the file no longer has the base mesh's vertex count and the
    // reader turns it down as a key.
    if (extra_vertex) out << "v 9 9 9\n";
    out << "f 1 2 3\nf 1 3 4\n";
    return out.str();
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Vertex 2 of the base mesh is (1, 1, 0); the no-frames test checks that it keeps this
        // point.
        orvane_test::Make_Two_Triangles(mesh);
        mesh.Request_AABB(false);
        // Progress calls go through this global into the recorder; TearDown sets it back to null
        // so it never points at a sink that has been destroyed with the fixture.
        AppGlobal::g_Form = &sink;
    }
    void TearDown() override { AppGlobal::g_Form = nullptr; }

    /// Writes key files key<i>.obj with the given scales, heights 0, 1, 2, ...
    std::vector<std::string> Keys(const std::vector<double>& scales)
    {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < scales.size(); ++i) {
            const auto p = dir / ("key" + std::to_string(i) + ".obj");
            // Key i lies at height i, so the z of any blended point shows which keys it came from.
            orvane_test::Write_File(p, Square_Obj(scales[i], static_cast<double>(i)));
            paths.push_back(p.string());
        }
        return paths;
    }

    orvane_test::TempDir dir;
    RecordingSink sink;
    KxCAppMesh mesh;
    OrvaneImage::KxCAIOProp io;
    OrvaneImage::KxCAnimeProp anime;
};

} // namespace

TEST_F(AnimationTest, ThreeKeysWithTwoInterFramesMakeSevenExactBlends)
{
    ASSERT_TRUE(mesh.Read_Animation(Keys({1.0, 2.0, 4.0}), &io));
    EXPECT_EQ(mesh.Total_Keys(), 3);
    // Reading keys makes no frames; frames exist only after Interpolate_Animation.
    EXPECT_EQ(mesh.Total_Frames(), 0);
    io.set_Inter_Frames(2);
    mesh.Interpolate_Animation(&io);
    // Each of the two gaps between keys gets two in-between frames: 3 keys + 2 × 2 = 7.
    ASSERT_EQ(mesh.Total_Frames(), 7);
    EXPECT_EQ(mesh.Inter_Frames(), 2);
    // Two in-between frames split each gap into three steps of 1/3.
    const double step = 1.0 / 3;
    const KxUtils::Vec3d k0(1, 1, 0), k1(2, 2, 1), k2(4, 4, 2); // vertex 2 of each key
    const std::vector<KxUtils::Vec3d> expected{
        k0, k0 * (1 - step) + k1 * step, k0 * (1 - 2 * step) + k1 * (2 * step), k1,
        k1 * (1 - step) + k2 * step, k1 * (1 - 2 * step) + k2 * (2 * step), k2};
    // Blends are compared exactly; frame 1 is k0·2/3 + k1·1/3 = (4/3, 4/3, 1/3).
    for (int f = 0; f < 7; ++f) EXPECT_EQ(mesh.Frame(f)[2], expected[f]) << "frame " << f;
    EXPECT_EQ(sink.lines.front(), "init Reading keyframe files... 0 2 0");
    EXPECT_EQ(sink.lines.back(), "update Interpolate animation done 2");
}

TEST_F(AnimationTest, FramesAreTheKeysWithoutInterFramesOrWithOneKey)
{
    // Zero and negative in-between counts both leave one frame per key.
    for (const int inter : {0, -3}) {
        ASSERT_TRUE(mesh.Read_Animation(Keys({1.0, 2.0}), &io));
        io.set_Inter_Frames(inter);
        mesh.Interpolate_Animation(&io);
        EXPECT_EQ(mesh.Total_Frames(), 2);
    }
    // With a single key there is no pair to blend, so four in-between frames still give one frame,
    // equal to the key.
    ASSERT_TRUE(mesh.Read_Animation(Keys({3.0}), &io));
    io.set_Inter_Frames(4);
    mesh.Interpolate_Animation(&io);
    ASSERT_EQ(mesh.Total_Frames(), 1);
    EXPECT_EQ(mesh.Frame(0)[2], KxUtils::Vec3d(3, 3, 0));
}

TEST_F(AnimationTest, BadKeyFilesAreSkippedWithTheirLines)
{
    auto paths = Keys({1.0, 2.0, 3.0, 4.0});
    orvane_test::Write_File(paths[1], Square_Obj(2.0, 1.0, true));
    // The list is now key0, the bad key1, a missing file, key2 and key3: five paths, two of them
    // unusable.
    paths.insert(paths.begin() + 2, (dir / "missing.obj").string());
    testing::internal::CaptureStderr();
    std::vector<std::string> skipped;
    EXPECT_TRUE(mesh.Read_Animation(paths, &io, &skipped));
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the two bad paths are reported, in list order, and reading still succeeds with the
    // other three keys.
    EXPECT_EQ(skipped, (std::vector<std::string>{paths[1], paths[2]}));
    EXPECT_NE(err.find("KxCAppMesh::Read_Animation: Invalid size of vertex/face\n"), std::string::npos) << err;
    EXPECT_NE(err.find("KxCAppMesh::Read_Animation: Failed to open keyframe file\n"), std::string::npos) << err;
    EXPECT_EQ(mesh.Total_Keys(), 3);
    // The count runs to 4 for five paths, as it ran to 2 for three keys in the first test.
    EXPECT_EQ(sink.lines.back(), "update Read keyframe files done 4");

    // An empty path list and a null options pointer both make reading fail.
    EXPECT_FALSE(mesh.Read_Animation({}, &io));
    EXPECT_FALSE(mesh.Read_Animation(paths, nullptr));
}

TEST_F(AnimationTest, PlaybackMovesTheMeshAndStopsOrWraps)
{
    ASSERT_TRUE(mesh.Read_Animation(Keys({1.0, 2.0, 4.0}), &io));
    mesh.Interpolate_Animation(&io);
    // With the default in-between count the three keys give three frames, so the end is frame 2;
    // going there writes key 2's points into the mesh and moves its bounding box.
    mesh.Playback_End();
    EXPECT_EQ(mesh.Frame_Idx(), 2);
    Expect_Near(mesh.point(mesh.vertex_handle(2)), {4, 4, 2});
    EXPECT_EQ(mesh.get_AABB()->MaxPoint(), KxUtils::Vec3d(4, 4, 2));

    // Without Loop the last frame stays and the mesh is not rewritten.
    anime.set_Loop(false);
    // A point no frame holds, so the test can tell whether a later playback step rewrites the
    // mesh.
    mesh.point(mesh.vertex_handle(0)) = {7, 7, 7};
    // At the last frame without Loop, playback neither moves nor touches the mesh, and stepping
    // forward stays there too.
    mesh.Playback(&anime);
    EXPECT_EQ(mesh.Frame_Idx(), 2);
    Expect_Near(mesh.point(mesh.vertex_handle(0)), {7, 7, 7});
    mesh.Playback_Fwd();
    EXPECT_EQ(mesh.Frame_Idx(), 2);

    anime.set_Loop(true);
    // With Loop on, playing from the last frame wraps to frame 0 and writes key 0 back, so vertex
    // 0 returns to (0, 0, 0).
    mesh.Playback(&anime);
    EXPECT_EQ(mesh.Frame_Idx(), 0);
    Expect_Near(mesh.point(mesh.vertex_handle(0)), {0, 0, 0});
    // Rewinding from frame 0 stays at 0 and does not wrap to the end.
    mesh.Playback_Rew();
    EXPECT_EQ(mesh.Frame_Idx(), 0);
    // One step forward from 0 gives frame 1, key 1, whose vertex 2 is (2, 2, 1).
    mesh.Playback(&anime);
    EXPECT_EQ(mesh.Frame_Idx(), 1);
    Expect_Near(mesh.point(mesh.vertex_handle(2)), {2, 2, 1});

    testing::internal::CaptureStderr();
    // With three frames, index 3 is out of range: a message goes to stderr and the current frame
    // stays 1.
    mesh.Playback_Goto(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "KxCAppMesh::Playback_Goto: Index is out of range\n");
    EXPECT_EQ(mesh.Frame_Idx(), 1);
}

TEST_F(AnimationTest, NothingPlaysWithoutFrames)
{
    anime.set_Loop(true);
    // With no frames every playback call does nothing, and the base mesh keeps its points.
    mesh.Playback(&anime);
    mesh.Playback_Fwd();
    mesh.Playback_Rew();
    mesh.Playback_End();
    mesh.Playback_Goto(5);
    EXPECT_EQ(mesh.Frame_Idx(), 0);
    Expect_Near(mesh.point(mesh.vertex_handle(2)), {1, 1, 0});
    // Keys read but never interpolated are released too.
    ASSERT_TRUE(mesh.Read_Animation(Keys({1.0}), &io));
    // Releasing drops the keys even though no frames were ever made from them.
    mesh.Release_Animation();
    EXPECT_EQ(mesh.Total_Keys(), 0);
}

TEST_F(AnimationTest, KeysArePlacedWhereLoadingPutTheFirstKeyframe)
{
    // Keys of side 2 below the ground, the second one moved: loading normalises (or not), centres
    // (or not) and drops the first onto the ground; every key must follow it.
    const std::vector<OpenMesh::Vec3d> key0{{0, -3, 0}, {2, -3, 0}, {2, -1, 0}, {0, -1, 0}};
    const OpenMesh::Vec3d move(1, 0.5, 1);
    auto obj = [](const std::vector<OpenMesh::Vec3d>& v, const OpenMesh::Vec3d& t) {
        std::ostringstream out;
        for (const auto& p : v) out << "v " << p[0] + t[0] << " " << p[1] + t[1] << " " << p[2] + t[2] << "\n";
        return out.str() + "f 1 2 3\nf 1 3 4\n";
    };
    const auto p0 = dir / "k0.obj", p1 = dir / "k1.obj";
    orvane_test::Write_File(p0, obj(key0, {0, 0, 0}));
    orvane_test::Write_File(p1, obj(key0, move));
    // The default animation options, plus a copy with normalising and centring on, so the loop
    // checks both placements.
    OrvaneImage::KxCAIOProp like_still = OrvaneImage::Animation_Options();
    like_still.set_Normalize(true);
    like_still.set_Centerize(true);
    for (OrvaneImage::KxCAIOProp options : {OrvaneImage::Animation_Options(), like_still}) {
        // Keep stops the loader from changing the mesh, so the loaded vertices still line up one
        // to one with key0.
        options.set_Resolution(OrvaneImage::KxEnumResolution::Keep);
        std::unique_ptr<OrvaneImage::KxCAppMesh> loaded;
        ASSERT_TRUE(OrvaneImage::Load_Model_Mesh(p0.string(), options, false, loaded));
        ASSERT_TRUE(loaded->Read_Animation({p0.string(), p1.string()}, &options));
        loaded->Interpolate_Animation(&options);
        ASSERT_EQ(loaded->Total_Frames(), 2);
        const auto& placement = loaded->Load_Placement();
        // The drop lifts the lowest y of -3 onto the ground: a shift of 3 on the raw key, or 0.5
        // once it has been normalised.
        EXPECT_EQ(placement.Shift, KxUtils::Vec3d(0, options.Normalize() ? 0.5 : 3.0, 0));
        for (int v = 0; v < 4; ++v) {
            // Frame 0 is the first key placed exactly as the loaded mesh was placed.
            Expect_Near(loaded->Frame(0)[v], loaded->point(loaded->vertex_handle(v)));
            // The second key does not get its own drop: it takes the same placement as the first,
            // applied to its moved points.
            Expect_Near(loaded->Frame(1)[v], placement.Apply(key0[v] + move));
        }
    }
}
