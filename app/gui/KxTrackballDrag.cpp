#include "KxTrackballDrag.h"

#include <algorithm>
#include <cmath>

namespace KxOGLPanel {

namespace {

using Quaternion = std::array<double, 4>; // w, x, y, z

Quaternion Multiply(const Quaternion& a, const Quaternion& b)
{
    return {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

// Rounding drifts a long chain of turns off the unit sphere.
Quaternion Normalized(const Quaternion& q)
{
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return n > 0 ? Quaternion{q[0] / n, q[1] / n, q[2] / n, q[3] / n} : Quaternion{1, 0, 0, 0};
}

} // namespace

void Rotate_Drag(KxCTrackball& ball, double dx, double dy, double delta_res)
{
    const double length = std::hypot(dx, dy);
    if (length == 0.0 || delta_res <= 0.0) return;
    // The turn is about eye axes: +y turns the front towards +x, +x turns it downwards
    // (the screen's y runs down, the eye's up).
    const double angle = M_PI * length / delta_res;
    const double s = std::sin(angle / 2) / length;
    const Quaternion turn{std::cos(angle / 2), dy * s, dx * s, 0.0};
    ball.Rotation = Normalized(Multiply(turn, ball.Rotation));
}

void Move_Drag(KxCTrackball& ball, const KxCCamera& camera, double dx, double dy, double move_res)
{
    if (move_res <= 0.0) return;
    const double unit = 0.1 * (camera.Center - camera.Eye).norm() / move_res;
    ball.Translation[0] += dx * unit;
    ball.Translation[1] -= dy * unit;
}

void Zoom_Drag(KxCCamera& camera, double dy, double zoom_res)
{
    if (zoom_res <= 0.0) return;
    camera.Zoom = std::clamp(camera.Zoom * std::exp2(-dy / zoom_res), 1e-3, 1e3);
}

} // namespace KxOGLPanel
