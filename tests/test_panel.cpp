/*
 * Exercises the headless OpenGL panel: painting sets the viewport and modelview and clears to the
 * back colour, and the trackball turns and pans about the camera's centre. View files round-trip
 * exactly, and bad ones are refused without touching the view. Creation refuses bad sizes, and
 * separate panels keep separate pixels. Fixture tests get panel, kSize, Paint and Ink from GLTest;
 * the others make their own panels with KxCHeadlessPanel::Create.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gl/KxOGL.h"
#include "test_support.h"

using KxOGLPanel::KxCHeadlessPanel;
using KxUtils::Vec3d;
using namespace orvane_test;

namespace {

class Panel : public GLTest {};

TEST_F(Panel, PaintSetsViewportMatricesAndClearsToTheBackColour)
{
    // Eye at z = 2 looking at the origin with y up gives no rotation and a move of -2 along z, so
    // mv[0] is 1 and mv[14], the z translation in OpenGL's column-major order, is -2.
    panel->Look_At(0, 0, 2, 0, 0, 0, 0, 1, 0);
    GLint viewport[4];
    GLdouble mv[16];
    const auto pixels = Paint([&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    });
    EXPECT_EQ(viewport[2], kSize);
    EXPECT_EQ(viewport[3], kSize);
    EXPECT_DOUBLE_EQ(mv[14], -2.0);
    EXPECT_DOUBLE_EQ(mv[0], 1.0);
    EXPECT_EQ(Ink(pixels), 0);
    panel->set_Back_Color(0, 0, 0);
    // With a black back colour every one of kSize * kSize pixels counts as ink.
    EXPECT_EQ(Ink(Paint({})), kSize * kSize);
}

TEST_F(Panel, TrackballTurnsAboutTheCameraCentre)
{
    panel->Look_At(0, 0, 5, 1, 0, 0, 0, 1, 0);
    const double h = std::sqrt(0.5);
    panel->Trackball().Rotation = {h, 0, h, 0}; // 90 degrees about the view's y axis
    const auto m = panel->Modelview_Matrix();
    // The centre stays where the camera looks.
    const Vec3d c = m.Transform_Point(Vec3d(1, 0, 0));
    EXPECT_NEAR(c[0], 0.0, 1e-12);
    EXPECT_NEAR(c[1], 0.0, 1e-12);
    // The eye is sqrt(1 + 25) = sqrt(26) from the centre, so the centre sits that far straight
    // ahead.
    EXPECT_NEAR(c[2], -std::sqrt(26.0), 1e-12);
    // A quarter turn about y carries a point right of the centre to behind it.
    panel->Look_At(0, 0, 5, 0, 0, 0, 0, 1, 0);
    const Vec3d q = panel->Modelview_Matrix().Transform_Point(Vec3d(1, 0, 0));
    EXPECT_NEAR(q[0], 0.0, 1e-12);
    // The centre is now 5 ahead; a quarter turn carries the point 1 to its right to 1 further
    // away, at depth 5 + 1 = 6 with x 0.
    EXPECT_NEAR(q[2], -6.0, 1e-12);
    // The trackball's pan moves everything in eye coordinates.
    panel->Look_At(0, 0, 5, 1, 0, 0, 0, 1, 0);
    panel->Trackball().Translation = Vec3d(0.5, 0, 0);
    // The quarter turn is still set, but the centre stays fixed under it, so only the pan of 0.5
    // shows.
    EXPECT_NEAR(panel->Modelview_Matrix().Transform_Point(Vec3d(1, 0, 0))[0], 0.5, 1e-12);
}

TEST(PanelViewFiles, SaveAndReadRoundTripExactly)
{
    auto a = KxCHeadlessPanel::Create(8, 8);
    auto b = KxCHeadlessPanel::Create(16, 4);
    ASSERT_TRUE(a && b);
    // Thirds, sevenths, 1e-7, 1e-300, pi and e need every digit, and the checks below compare
    // doubles exactly; the panels' different sizes do not matter.
    a->Look_At(0.1, -2.0 / 3.0, 1e-7, 1.0 / 7.0, 0, 3, 0, 1, 0.25);
    a->Camera().Zoom = 1.2345678901234567;
    a->Trackball().Rotation = {0.5, -0.5, 0.5, std::sqrt(0.25)};
    a->Trackball().Translation = Vec3d(M_PI, -M_E, 1e-300);
    TempDir dir;
    ASSERT_TRUE(a->Save_Modelview((dir / "cam.view").string()));
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"cam.view"}) << "no temporary left";
    ASSERT_TRUE(b->Read_Modelview((dir / "cam.view").string()));
    EXPECT_EQ(b->Modelview_Matrix().m, a->Modelview_Matrix().m);
    EXPECT_EQ(b->Camera().Zoom, a->Camera().Zoom);
    EXPECT_EQ(b->Trackball().Translation, a->Trackball().Translation);
}

TEST(PanelViewFiles, BadFilesLeaveTheViewUnchanged)
{
    auto p = KxCHeadlessPanel::Create(8, 8);
    ASSERT_TRUE(p);
    p->Look_At(0, 0, 3, 0, 0, 0, 0, 1, 0);
    const auto before = p->Modelview_Matrix();
    TempDir dir;
    const std::string good = "orvane-view 1\neye 0 0 1\ncenter 0 0 0\nup 0 1 0\nrotation 1 0 0 0\n"
                             "translation 0 0 0\nzoom 1\n";
    const auto with = [&good](const std::string& key, const std::string& values) {
        const auto at = good.find(key + " ");
        // Replaces one key's values: keeps the text up to the key and from the end of its line on,
        // so with("zoom", "0") ends in zoom 0.
        return good.substr(0, at) + key + " " + values + good.substr(good.find('\n', at));
    };
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "is no view file (its first line is not 'orvane-view 1')"},
        {"not a view file\n", "is no view file (its first line is not 'orvane-view 1')"},
        {good.substr(0, good.find("zoom")), "'zoom' is missing"},
        {with("eye", "0 0 nan"), "'eye' needs 3 finite numbers"},
        {with("eye", "0 0"), "'eye' needs 3 finite numbers"},
        {with("zoom", "0"), "the zoom is not above 0"},
        {with("zoom", "-2"), "the zoom is not above 0"},
        {with("up", "0 0 0"), "the up vector is zero"},
        {with("eye", "0 0 0"), "the eye is at the centre"},
        {good + std::string(70000, '#'), "is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        Write_File(dir / "bad.view", c.text);
        const KxCStatus read = p->Read_Modelview((dir / "bad.view").string());
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(read.Reason(), c.reason) << c.text.substr(0, 200);
        // After each refused file the matrix is still the one from Look_At.
        EXPECT_EQ(p->Modelview_Matrix().m, before.m);
    }
    EXPECT_EQ(p->Read_Modelview((dir / "missing.view").string()).Reason(), "no such file");
    EXPECT_EQ(p->Read_Modelview(dir.path().string()).Reason(), "is a folder");
    EXPECT_FALSE(p->Save_Modelview((dir / "no" / "such" / "folder.view").string()));
    Write_File(dir / "good.view", good);
    EXPECT_TRUE(p->Read_Modelview((dir / "good.view").string()));
    // The good file's eye at z = 1 looking at the origin gives -1 as the z translation.
    EXPECT_DOUBLE_EQ(p->Modelview_Matrix()(2, 3), -1.0);
}

TEST(PanelCreation, InvalidSizeIsRefusedWithOneLine)
{
    testing::internal::CaptureStderr();
    // A zero width is refused with nullptr and exactly one stderr line naming Create.
    EXPECT_EQ(KxCHeadlessPanel::Create(0, 10), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_NE(err.find("KxCHeadlessPanel::Create"), std::string::npos);
}

TEST(PanelCreation, TwoPanelsKeepTheirOwnContents)
{
    auto a = KxCHeadlessPanel::Create(8, 8);
    auto b = KxCHeadlessPanel::Create(8, 8);
    ASSERT_TRUE(a && b);
    a->set_Back_Color(0, 0, 0);
    a->Repaint();
    b->Repaint();
    // Each panel is made current before its pixels are read; 64 is every pixel of the black 8x8
    // panel, while b keeps the default back colour.
    a->Make_Current();
    EXPECT_EQ(Ink(a->Read_RGBA()), 64);
    b->Make_Current();
    EXPECT_EQ(Ink(b->Read_RGBA()), 0);
    EXPECT_TRUE(b->Resize(20, 10));
    // Four bytes per pixel: 20 * 10 * 4 = 800.
    EXPECT_EQ(b->Read_RGBA().size(), 20u * 10u * 4u);
}

} // namespace
