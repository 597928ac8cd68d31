/*
 * Exercises view helpers one at a time: how KxCLight derives its position, direction and up vector
 * from a column-major modelview matrix and paints a shaded preview sphere, the colour tables'
 * lookups, KxCKDtree's k-nearest and fixed-radius queries, and KxCOGLProjector's captured matrices
 * and depth read-back. The GLTest fixtures paint into a square panel of kSize pixels and get back
 * its RGBA bytes, four per pixel, with 255 where nothing was drawn. The other tests need no
 * drawing at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gl/KxOGL.h"
#include "mesh/KxCRenderInfo.h"
#include "render/KxCColorTable.h"
#include "analysis/KxCKDtree.h"
#include "render/KxCLight.h"
#include "render/KxCOGLProjector.h"
#include "test_support.h"

using KxUtils::Vec3d;
using namespace orvane_test;

namespace {

TEST(Light, UpdateFromModelviewMatrices)
{
    KxUtils::KxCLight light;
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With the identity the eye and object frames coincide, so the light is a headlight at the
    // origin looking down -z with +y up.
    light.Update(identity);
    Expect_Near(light.Light_Pos(), Vec3d(0, 0, 0));
    Expect_Near(light.Light_Vec(), Vec3d(0, 0, -1));
    Expect_Near(light.Up_Vec(), Vec3d(0, 1, 0));

    // OpenGL order keeps the translation in elements 12 to 14. Moving the world 5 away from the
    // eye puts the light, which sits at the eye, at (0, 0, 5) in object space: the inverse
    // modelview applied to the origin.
    const double back5[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    light.Update(back5);
    Expect_Near(light.Light_Pos(), Vec3d(0, 0, 5));

    // Camera turned 90 degrees about y (looking along -x in object space), then moved back by 2.
    KxUtils::KxCRotation turn{Vec3d(0, 1, 0), M_PI / 2};
    // Traced through the inverse: undoing the translation takes the eye to (0, 0, 2), and undoing
    // the quarter turn maps (0, 0, 2) to (-2, 0, 0) and the view direction (0, 0, -1) to (1, 0,
    // 0).
    const KxUtils::KxCMatrix4d m = KxUtils::KxCMatrix4d::Translation(Vec3d(0, 0, -2)) * turn.Matrix();
    light.Update(m.data());
    Expect_Near(light.Light_Vec(), Vec3d(1, 0, 0), 1e-12);
    Expect_Near(light.Light_Pos(), Vec3d(-2, 0, 0), 1e-12);
}

class LightPreview : public GLTest {};

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(LightPreview, DrawsAGreySphereFillingThePanel)
{
    KxUtils::KxCLight light;
    light.Update(kIdentity);
    const auto pixels = Paint([&] { light.Render(kIdentity); });
    // Byte offset of pixel (32, 32): rows of kSize pixels, four bytes each, red first.
    const std::size_t centre = (32 * kSize + 32) * 4;
    // Equal red and green at the centre mean a grey shade, and a value below 255 means the sphere
    // was drawn there.
    EXPECT_EQ(pixels[centre], pixels[centre + 1]);
    EXPECT_LT(pixels[centre], 255);
    // The sphere's outline is the disc inscribed in the panel, whose area is pi/4 of kSize
    // squared; the tolerance is 3 % of the panel.
    EXPECT_NEAR(Ink(pixels), M_PI / 4 * kSize * kSize, 0.03 * kSize * kSize);
    EXPECT_EQ(pixels[0], 255); // corner outside the unit disc
}

// The brightest pixel of the preview lies towards the light as the view sees it: a light from
// the right shows right of the centre, and turning the view turns the highlight with it.
TEST_F(LightPreview, TheHighlightFacesTheLightAsTheViewSeesIt)
{
    // The centre of the brightest pixels, from the panel's centre (x right, y up).
    const auto brightest = [this](const KxUtils::KxCLight& light, const double* view) {
        const auto pixels = Paint([&] { light.Render(view); });
        // top becomes the highest red value of any painted pixel; white background pixels are
        // skipped.
        int top = 0;
        for (std::size_t p = 0; p < pixels.size(); p += 4)
            if (pixels[p] < 255) top = std::max<int>(top, pixels[p]);
        double x = 0, y = 0, n = 0;
        // Averages the positions of painted pixels within 3 of top, so a highlight a few pixels
        // wide still gives one centre.
        for (std::size_t p = 0; p < pixels.size() / 4; ++p)
            if (pixels[p * 4] < 255 && pixels[p * 4] >= top - 3) {
                // Adding 0.5 measures from pixel centres: on an even panel the two middle columns
                // sit at -0.5 and +0.5 and average to 0.
                x += double(p % kSize) - kSize / 2 + 0.5;
                y += double(p / kSize) - kSize / 2 + 0.5;
                ++n;
            }
        return std::pair<double, double>(x / n, y / n);
    };
    KxUtils::KxCLight light;
    light.Update(kIdentity); // a headlight: the highlight in the middle
    auto at = brightest(light, kIdentity);
    // Headlight: the highlight's centre lies within 2 pixels, x plus y, of the panel's centre.
    EXPECT_LE(std::abs(at.first) + std::abs(at.second), 2);
    // A light panel turned so that the light comes from +x.
    const KxUtils::KxCMatrix4d from_right =
        KxUtils::KxCMatrix4d::Translation(Vec3d(0, 0, -1)) * KxUtils::KxCRotation{Vec3d(0, 1, 0), -M_PI / 3}.Matrix();
    // Undoing the -60 degree turn maps the view direction (0, 0, -1) to (-sin 60, 0, -cos 60), so
    // Light_Vec's x is about -0.87: the light travels towards -x, so it comes from +x.
    light.Update(from_right.data());
    ASSERT_GT(-light.Light_Vec()[0], 0.5);
    at = brightest(light, kIdentity);
    // Through the identity view the highlight lies more than an eighth of the panel right of
    // centre and on the horizontal axis.
    EXPECT_GT(at.first, kSize / 8);
    EXPECT_LE(std::abs(at.second), 2);
    // The view turned half round about y sees that light from its left.
    const KxUtils::KxCMatrix4d behind = KxUtils::KxCRotation{Vec3d(0, 1, 0), M_PI}.Matrix();
    // Half a turn about y flips x in eye space, so the same light now shows on the left; Render
    // takes the view, and the preview follows it.
    at = brightest(light, behind.data());
    EXPECT_LT(at.first, -kSize / 8);
}

TEST(ColorTable, RampInterpolation)
{
    const auto* ramp = KxUtils::KxCColorTable_RGB::InstancePtr();
    using RGBA = KxUtils::KxCColorTable_RGB::RGBA;
    EXPECT_EQ(ramp->get_Interpolate(0.0), (RGBA{20, 66, 250, 255}));
    EXPECT_EQ(ramp->get_Interpolate(0.5), (RGBA{127, 255, 0, 255}));
    EXPECT_EQ(ramp->get_Interpolate(1.0), (RGBA{255, 69, 0, 255}));
    // Above 1 the parameter wraps: 1.5 gives the colour of 0.5.
    EXPECT_EQ(ramp->get_Interpolate(1.5), ramp->get_Interpolate(0.5)); // wraps
    // Below 0 it does not wrap (that would give the colour of 0.8) but takes the colour of 0; NaN
    // does the same.
    EXPECT_EQ(ramp->get_Interpolate(-0.2), ramp->get_Interpolate(0.0));
    EXPECT_EQ(ramp->get_Interpolate(std::nan("")), ramp->get_Interpolate(0.0));
    // The element table has 42 entries, so 41 is its last index.
    EXPECT_EQ(KxUtils::KxCColorTable_Element::InstancePtr()->Size(), 42u);
    EXPECT_EQ((*KxUtils::KxCColorTable_Element::InstancePtr())[41], (RGBA{119, 136, 153, 255}));
}

class CubeTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Corner i takes x, y and z from bits 0, 1 and 2 of i, so corner 1 is (1, 0, 0) and corner
        // 7 is (1, 1, 1); the tree is built over 8 points of 3 coordinates.
        for (int i = 0; i < 8; ++i) {
            corners.push_back(i & 1);
            corners.push_back((i >> 1) & 1);
            corners.push_back((i >> 2) & 1);
        }
        tree.Build_Tree(corners.data(), 8, 3);
    }
    std::vector<double> corners;
    KxUtils::KxCKDtree tree;
};

TEST_F(CubeTree, NearestCornerAndSquaredDistance)
{
    std::vector<int> idx;
    std::vector<double> dist;
    const double q[3] = {0.9, 0.1, 0.1};
    tree.Find(q, 1, idx, dist);
    ASSERT_EQ(idx.size(), 1u);
    EXPECT_EQ(idx[0], 1); // corner (1, 0, 0)
    // Find reports squared distances: from (0.9, 0.1, 0.1) to (1, 0, 0) it is 3 x 0.1 squared =
    // 0.03.
    EXPECT_NEAR(dist[0], 0.03, 1e-12);
    tree.Find(q, 3, idx, dist);
    EXPECT_EQ(idx[0], 1);
    EXPECT_LE(dist[0], dist[1]);
    EXPECT_LE(dist[1], dist[2]);
}

TEST_F(CubeTree, FixedRadiusSearch)
{
    // Filled beforehand to show that a radius search replaces the outputs rather than appending to
    // them.
    std::vector<int> idx{9, 9};
    std::vector<double> dist{9, 9};
    const double centre[3] = {0.5, 0.5, 0.5};
    // Every corner lies sqrt(0.75), about 0.866, from the centre. A count of 0 sets no limit, as
    // the next search returns all eight.
    tree.Find(centre, 0.5, 0, idx, dist); // no corner within 0.5 of the centre
    EXPECT_TRUE(idx.empty());
    EXPECT_TRUE(dist.empty());
    tree.Find(centre, 0.9, 0, idx, dist); // all eight at sqrt(0.75)
    EXPECT_EQ(idx.size(), 8u);
    const double corner[3] = {0, 0, 0};
    // Within 1.01 of the origin lie the origin and its three edge neighbours at distance 1, while
    // face diagonals at 1.41 are out; with a count of 6 the four hits are padded with -1 to six
    // entries.
    tree.Find(corner, 1.01, 6, idx, dist); // itself and three neighbours
    ASSERT_EQ(idx.size(), 6u);
    EXPECT_EQ(std::count(idx.begin(), idx.end(), -1), 2);
}

TEST(KDtree, NullDataAndQueriesWithoutATreeDoNothing)
{
    KxUtils::KxCKDtree tree;
    // Null data builds no tree, and a later Find leaves idx as it was, still holding 7.
    tree.Build_Tree(nullptr, 4, 3);
    std::vector<int> idx{7};
    std::vector<double> dist{7.0};
    const double q[3] = {0, 0, 0};
    tree.Find(q, 1, idx, dist);
    EXPECT_EQ(idx, std::vector<int>{7});
}

class Projector : public GLTest {
protected:
    KxUtils::KxCOGLProjector projector; // a private instance, not the process-wide one
};

TEST_F(Projector, DepthIsZeroBeforeAnyReadBack)
{
    EXPECT_EQ(projector.Depth(3, 4), 0.0f);
}

TEST_F(Projector, LockedViewKeepsItsModelview)
{
    // Eye on +z at 4 looking at the origin, so the modelview's translation element 14 is -4.
    panel->Look_At(0, 0, 4, 0, 0, 0, 0, 1, 0);
    Paint([&] { projector.Init_Project(); });
    const auto captured = projector.ModelviewMatrix();
    EXPECT_DOUBLE_EQ(captured[14], -4.0);
    projector.View_Locked() = true;
    panel->Look_At(0, 0, 7, 0, 0, 0, 0, 1, 0);
    // The viewport still follows the resized panel while the locked modelview stays as captured.
    panel->Resize(32, 16);
    Paint([&] { projector.Init_Project(); });
    EXPECT_EQ(projector.ModelviewMatrix(), captured);
    EXPECT_EQ(projector.Viewport(), (std::array<int, 4>{0, 0, 32, 16}));
}

TEST_F(Projector, UnprojectWithReadDepthReturnsTheSurfacePoint)
{
    KxMesh::KxCMesh cube;
    Make_Cube(cube, -0.5, 0.5);
    panel->Look_At(0, 0, 3, 0, 0, 0, 0, 1, 0);
    Paint([&] {
        cube.get_RenderInfo()->set_Light_Mode(false);
        cube.Render();
        // Called inside Paint after the cube is drawn, so the read-back depth holds the cube; the
        // buffer keeps one value per panel pixel.
        projector.Init_UnProject();
    });
    ASSERT_EQ(projector.Depth_Buffer().size(), static_cast<std::size_t>(kSize * kSize));
    double p[3];
    // Without a depth argument UnProject reads it from the captured buffer: the centre pixel hits
    // the cube's front face at z = 0.5, which faces the eye at z = 3.
    projector.UnProject(32.5, 32.5, p);
    EXPECT_NEAR(p[2], 0.5, 1e-3);
    double w[3];
    projector.Project(0.25, -0.25, 0.5, w);
    double back[3];
    // With an explicit window depth, Project and UnProject invert each other to 1e-9.
    projector.UnProject(w[0], w[1], w[2], back);
    Expect_Near(Vec3d(back[0], back[1], back[2]), Vec3d(0.25, -0.25, 0.5), 1e-9);
}

} // namespace
