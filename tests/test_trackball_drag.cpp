// The window's trackball: how drags turn, move and zoom a view's pose.
#include <gtest/gtest.h>

#include <cmath>

#include "KxTrackballDrag.h"

using namespace KxOGLPanel;

namespace {

/// v turned by the unit quaternion q (w, x, y, z).
Vec3d Turned(const std::array<double, 4>& q, const Vec3d& v)
{
    const Vec3d u(q[1], q[2], q[3]);
    const double w = q[0];
    return u * (2.0 * (u | v)) + v * (w * w - (u | u)) + (u % v) * (2.0 * w);
}

} // namespace

TEST(TrackballDrag, DragsTurnTheFrontTheWayTheMouseGoes)
{
    struct Case {
        double dx, dy;
        Vec3d front;
    };
    // 250 pixels of a 500-pixel half turn: a quarter turn.
    const Case cases[] = {{250, 0, {1, 0, 0}}, {-250, 0, {-1, 0, 0}}, {0, 250, {0, -1, 0}}, {0, -250, {0, 1, 0}},
                          {500, 0, {0, 0, -1}}};
    for (const Case& c : cases) {
        KxCTrackball ball;
        Rotate_Drag(ball, c.dx, c.dy, 500.0);
        const Vec3d front = Turned(ball.Rotation, Vec3d(0, 0, 1));
        EXPECT_LT((front - c.front).norm(), 1e-12) << c.dx << ", " << c.dy;
    }
}

TEST(TrackballDrag, TurnsAddUpAndStayUnit)
{
    KxCTrackball one, many;
    Rotate_Drag(one, 300, 0, 500.0);
    for (int i = 0; i < 300; ++i) Rotate_Drag(many, 1, 0, 500.0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(one.Rotation[i], many.Rotation[i], 1e-9);
    KxCTrackball still;
    Rotate_Drag(still, 0, 0, 500.0);
    EXPECT_EQ(still.Rotation, (std::array<double, 4>{1, 0, 0, 0}));
}

// The light comes from R^T z of the light panel's rotation R; the preview shows it turned by the
// view's rotation. A drag moves that direction the way the mouse goes, however the view is turned.
TEST(TrackballDrag, LightDragsMoveTheLightTheWayTheMouseGoesInTheView)
{
    const auto seen = [](const KxCTrackball& light, const std::array<double, 4>& view) {
        const std::array<double, 4> inverse{light.Rotation[0], -light.Rotation[1], -light.Rotation[2], -light.Rotation[3]};
        return Turned(view, Turned(inverse, Vec3d(0, 0, 1)));
    };
    const auto matrix = [](const std::array<double, 4>& q) {
        KxUtils::KxCMatrix4d m;
        for (int c = 0; c < 3; ++c) {
            Vec3d axis(0, 0, 0);
            axis[c] = 1;
            const Vec3d image = Turned(q, axis);
            for (int r = 0; r < 3; ++r) m(r, c) = image[r];
        }
        return m;
    };
    const double h = std::sqrt(0.5);
    // The view as it starts, turned a quarter about y, half about x, and some way about a slant axis.
    const std::array<double, 4> views[] = {{1, 0, 0, 0}, {h, 0, h, 0}, {0, 1, 0, 0}, {0.8, 0.36, 0.48, 0}};
    for (const auto& view : views) {
        KxCTrackball light;
        Rotate_Drag(light, 70, -40, 500.0); // some light that is no headlight
        const Vec3d before = seen(light, view);
        Light_Drag(light, matrix(view), 250, 0, 500.0); // a quarter turn to the right
        const Vec3d right = seen(light, view);
        // Turned about the eye's y axis by a quarter: x takes z's place, z takes -x's.
        EXPECT_LT((right - Vec3d(before[2], before[1], -before[0])).norm(), 1e-9);
        Light_Drag(light, matrix(view), 0, 250, 500.0); // and a quarter turn down
        const Vec3d down = seen(light, view);
        EXPECT_LT((down - Vec3d(right[0], -right[2], right[1])).norm(), 1e-9);
        EXPECT_NEAR(light.Rotation[0] * light.Rotation[0] + light.Rotation[1] * light.Rotation[1] +
                        light.Rotation[2] * light.Rotation[2] + light.Rotation[3] * light.Rotation[3],
                    1.0, 1e-12);
    }
}

TEST(TrackballDrag, MoveResPixelsPanATenthOfTheDistance)
{
    KxCCamera camera;
    camera.Eye = Vec3d(0, 0, 4);
    KxCTrackball ball;
    Move_Drag(ball, camera, 100, 50, 100.0);
    EXPECT_NEAR(ball.Translation[0], 0.4, 1e-12);
    EXPECT_NEAR(ball.Translation[1], -0.2, 1e-12); // the screen's y runs down
    EXPECT_EQ(ball.Translation[2], 0.0);
}

TEST(TrackballDrag, ZoomResPixelsUpDoubleTheZoomWithinLimits)
{
    KxCCamera camera;
    Zoom_Drag(camera, -100, 100.0);
    EXPECT_DOUBLE_EQ(camera.Zoom, 2.0);
    Zoom_Drag(camera, 200, 100.0);
    EXPECT_DOUBLE_EQ(camera.Zoom, 0.5);
    Zoom_Drag(camera, -10000, 100.0);
    EXPECT_DOUBLE_EQ(camera.Zoom, 1000.0);
}
