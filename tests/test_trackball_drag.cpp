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
