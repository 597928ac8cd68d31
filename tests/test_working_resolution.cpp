/*
 * Tests the step that brings a mesh into a band of relative edge lengths. Collapse_Short_Edges
 * works on plain point and triangle lists and returns the surviving input vertices, plus faces
 * indexed into them. To_Working_Resolution changes a KxCMesh in place, reports the action it took,
 * and fills a vertex map that rebuilds the working points from the source points; KxCAppMesh
 * applies that map to the keyframes it reads. The helpers flatten a mesh to those lists and check
 * that its triangles close up with consistent orientation.
 */
#include <gtest/gtest.h>

#include <OpenMesh/Core/IO/MeshIO.hh>

#include <map>

#include "analysis/KxCAppMesh.h"
#include "mesh/KxEdgeCollapse.h"
#include "mesh/KxWorkingResolution.h"
#include "params/KxCAppProp.h"
#include "test_support.h"

using namespace orvane_test;
using KxMesh::KxCEdgeBand;
using KxMesh::KxCMesh;
using KxMesh::KxCResolutionReport;
using OpenMesh::Vec3d;

namespace {

const KxCEdgeBand kBand = KxCEdgeBand::Around(0.015);

std::vector<Vec3d> Points(const KxCMesh& m)
{
    std::vector<Vec3d> p;
    for (auto v : m.vertices()) p.push_back(m.point(v));
    return p;
}

std::vector<std::array<int, 3>> Triangles(const KxCMesh& m)
{
    std::vector<std::array<int, 3>> f;
    for (auto fh : m.faces()) {
        auto it = m.cfv_iter(fh);
        // Takes the first three vertices of each face, so faces are expected to be triangles.
        const int a = (it++)->idx(), b = (it++)->idx(), c = it->idx();
        f.push_back({a, b, c});
    }
    return f;
}

/// Every directed edge of a closed, consistently oriented surface has its reverse once.
void Expect_Closed_And_Oriented(const std::vector<std::array<int, 3>>& faces)
{
    std::map<std::pair<int, int>, int> directed;
    for (const auto& f : faces)
        for (int k = 0; k < 3; ++k) ++directed[{f[k], f[(k + 1) % 3]}];
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
}

TEST(EdgeCollapse, FineSphereStaysAClosedOutwardSurfaceOfInputVertices)
{
    KxCMesh sphere;
    Make_Sphere(sphere, 0.5, 5);
    const std::vector<Vec3d> points = Points(sphere);
    // Survivors holds indices into points, and each face indexes into Survivors, as the loop below
    // resolves them.
    const auto kept = KxMesh::Collapse_Short_Edges(points, Triangles(sphere), 0.1, points.size() / 8);
    ASSERT_GT(kept.Faces.size(), 20u);
    EXPECT_LT(kept.Survivors.size(), points.size() / 4);
    EXPECT_TRUE(std::is_sorted(kept.Survivors.begin(), kept.Survivors.end()));
    Expect_Closed_And_Oriented(kept.Faces);
    for (const auto& f : kept.Faces) {
        const Vec3d a = points[kept.Survivors[f[0]]], b = points[kept.Survivors[f[1]]], c = points[kept.Survivors[f[2]]];
        // % is OpenMesh's cross product and | its dot product. For a sphere about the origin,
        // a+b+c points from the centre to the face, so a positive dot means the face's normal
        // points outwards.
        EXPECT_GT(((b - a) % (c - a)) | (a + b + c), 0.0) << "a face turned inwards";
    }
}

TEST(EdgeCollapse, BoundaryVerticesStayOnTheBoundary)
{
    KxCMesh grid;
    Make_Flat_Grid(grid, 24); // the square 0 ... 24 in z = 0, unit edges
    const std::vector<Vec3d> points = Points(grid);
    const auto kept = KxMesh::Collapse_Short_Edges(points, Triangles(grid), 4.0, points.size() / 6);
    EXPECT_LT(kept.Survivors.size(), points.size() / 4);
    auto on_border = [](const Vec3d& p) { return p[0] == 0 || p[0] == 24 || p[1] == 0 || p[1] == 24; };
    std::map<std::pair<int, int>, int> directed;
    for (const auto& f : kept.Faces)
        for (int k = 0; k < 3; ++k) ++directed[{f[k], f[(k + 1) % 3]}];
    for (const auto& [edge, count] : directed)
        if (!directed.count({edge.second, edge.first})) {
            EXPECT_TRUE(on_border(points[kept.Survivors[edge.first]]));
            EXPECT_TRUE(on_border(points[kept.Survivors[edge.second]]));
        }
    // The four corners hold the square's shape.
    int corners = 0;
    // A survivor counts as a corner only when both its x and y are 0 or 24.
    for (int v : kept.Survivors) corners += (points[v][0] == 0 || points[v][0] == 24) && (points[v][1] == 0 || points[v][1] == 24);
    EXPECT_EQ(corners, 4);
}

using KxEnumAction = KxCResolutionReport::KxEnumAction;

struct Tessellation {
    const char* name;
    int levels;
    double target;
    KxEnumAction action;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const Tessellation& t, std::ostream* os) { *os << t.name; }

// Icospheres of size 1 have relative edges of 0.075, 0.019 and 0.0094 at 3, 5 and 6 levels.
const Tessellation kTessellations[] = {
    {"Refined", 3, 0.0188, KxEnumAction::Refined},
    {"Remeshed", 3, 0.015, KxEnumAction::Remeshed},
    {"Kept", 5, 0.0188, KxEnumAction::Kept},
    {"Simplified", 6, 0.015, KxEnumAction::Simplified},
};

class WorkingResolution : public ::testing::TestWithParam<Tessellation> {};

TEST_P(WorkingResolution, BringsTheSphereIntoTheBandWithAMapFromTheSource)
{
    const Tessellation& t = GetParam();
    KxCMesh sphere;
    Make_Sphere(sphere, 0.5, t.levels);
    const std::vector<Vec3d> source = Points(sphere);
    KxMesh::KxCVertexMap map;
    const KxCEdgeBand band = KxCEdgeBand::Around(t.target);
    const KxCResolutionReport r = KxMesh::To_Working_Resolution(sphere, band, map);
    // At 3 levels the edge 0.075 lies well above both targets, yet 0.015 expects Remeshed where
    // 0.0188 expects Refined. The edge 0.019 at 5 levels already lies in the band around 0.0188,
    // and 0.0094 at 6 levels lies below 0.015.
    EXPECT_EQ(r.Action, t.action);
    EXPECT_EQ(r.Vertices_Before, source.size());
    EXPECT_EQ(r.Vertices_After, sphere.n_vertices());
    EXPECT_GE(r.Edge_After, band.Low);
    EXPECT_LE(r.Edge_After, band.High);
    // The map is the identity exactly when the mesh was kept.
    EXPECT_EQ(map.Identity(), t.action == KxEnumAction::Kept);
    EXPECT_EQ(map.Source_Vertices(), source.size());
    // Applying the map to the source points must give each working vertex's point, by vertex
    // index, to within 1e-12.
    const std::vector<Vec3d> mapped = map.Apply(source);
    ASSERT_EQ(mapped.size(), sphere.n_vertices());
    for (auto v : sphere.vertices()) Expect_Near(mapped[v.idx()], sphere.point(v), 1e-12);
    Expect_Closed_And_Oriented(Triangles(sphere));
}

INSTANTIATE_TEST_SUITE_P(Table, WorkingResolution, ::testing::ValuesIn(kTessellations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingResolution, RefinementStopsShortOfFourMillionFaces)
{
    // An edge no memory could hold: the mesh grows as far as the bound and no further.
    KxCMesh sphere;
    Make_Sphere(sphere, 0.5, 2);
    KxMesh::KxCVertexMap map;
    // Starting from a coarse sphere with a target of 1e-9, refinement is expected to stop between
    // 1 and 4 million faces.
    const KxCResolutionReport r = KxMesh::To_Working_Resolution(sphere, KxCEdgeBand::Around(1e-9), map);
    EXPECT_EQ(r.Action, KxEnumAction::Refined);
    EXPECT_LE(sphere.n_faces(), 4'000'000u);
    EXPECT_GT(sphere.n_faces(), 1'000'000u);
}

/// The sphere stretched along y by stretch and moved by shift: a keyframe of the same connectivity.
void Write_Key(const fs::path& file, int levels, double stretch, const Vec3d& shift)
{
    KxCMesh key;
    Make_Sphere(key, 0.5, levels);
    // Only positions change, so each keyframe keeps the vertex and face order of a sphere of that
    // level.
    for (auto v : key.vertices()) {
        Vec3d p = key.point(v);
        p[1] *= stretch;
        key.set_point(v, p + shift);
    }
    ASSERT_TRUE(OpenMesh::IO::write_mesh(key, file.string()));
}

std::vector<Vec3d> Read_As_Stored(const fs::path& file)
{
    KxCMesh m;
    // This option sets no working band, unlike the one used for the animated model; the test
    // passes these points through Working_Map itself.
    KxMesh::KxCIOOption option(0, 0.0f);
    EXPECT_TRUE(m.Read_Mesh(file.string(), option));
    return Points(m);
}

TEST(WorkingResolution, KeyframesOfTheFileShareTheWorkingConnectivity)
{
    // Level 2 is coarser and level 6 finer than the band, and the assertion below checks that the
    // first key was not kept in either case.
    for (const int levels : {2, 6}) {
        TempDir dir;
        std::vector<std::string> keys;
        for (int k = 0; k < 3; ++k) {
            keys.push_back((dir / ("key" + std::to_string(k) + ".obj")).string());
            Write_Key(keys.back(), levels, 1.0 + 0.2 * k, Vec3d(0.1 * k, 0, 0));
        }
        OrvaneImage::KxCAppMesh mesh;
        KxMesh::KxCIOOption option(0, 0.0f);
        option.set_Working_Band(kBand);
        ASSERT_TRUE(mesh.Read_Mesh(keys[0], option));
        ASSERT_NE(mesh.Working_Report().Action, KxEnumAction::Kept) << levels;
        // A file of another tessellation is no keyframe of this model.
        keys.push_back((dir / "other.obj").string());
        // A sphere of one more level has other vertex and face counts: reading still succeeds and
        // reports the size mismatch on stderr, and three frames remain.
        Write_Key(keys.back(), levels + 1, 1.0, Vec3d(0, 0, 0));
        OrvaneImage::KxCAIOProp aio;
        // No frames are inserted between keys, so each frame is one of the three keyframes.
        aio.set_Inter_Frames(0);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mesh.Read_Animation(keys, &aio));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid size of vertex/face"), std::string::npos);
        mesh.Interpolate_Animation(&aio);
        ASSERT_EQ(mesh.Total_Frames(), 3);
        for (int k = 0; k < 3; ++k) {
            mesh.Playback_Goto(k);
            // Each frame must equal its stored key passed through the same working map as the
            // first key.
            const std::vector<Vec3d> expected = mesh.Working_Map().Apply(Read_As_Stored(keys[k]));
            ASSERT_EQ(expected.size(), mesh.n_vertices());
            for (auto v : mesh.vertices()) Expect_Near(mesh.point(v), expected[v.idx()], 1e-12);
        }
    }
}

} // namespace
