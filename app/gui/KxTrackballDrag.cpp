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

Quaternion Conjugate(const Quaternion& q) { return {q[0], -q[1], -q[2], -q[3]}; }

// The turn of the drag about the eye's axes: +x turns the front towards +x, +y turns it
// downwards (the screen's y runs down, the eye's up). Null for no drag.
bool Drag_Turn(double dx, double dy, double delta_res, Quaternion& turn)
{
    const double length = std::hypot(dx, dy);
    if (length == 0.0 || delta_res <= 0.0) return false;
    const double angle = M_PI * length / delta_res;
    const double s = std::sin(angle / 2) / length;
    turn = {std::cos(angle / 2), dy * s, dx * s, 0.0};
    return true;
}

// The unit quaternion of the rotation part of m.
Quaternion Rotation_Of(const KxOGLPanel::KxCMatrix4d& m)
{
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        return {0.25 * s, (m(2, 1) - m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s, (m(1, 0) - m(0, 1)) / s};
    }
    if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m(0, 0) - m(1, 1) - m(2, 2));
        return {(m(2, 1) - m(1, 2)) / s, 0.25 * s, (m(0, 1) + m(1, 0)) / s, (m(0, 2) + m(2, 0)) / s};
    }
    if (m(1, 1) > m(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m(1, 1) - m(0, 0) - m(2, 2));
        return {(m(0, 2) - m(2, 0)) / s, (m(0, 1) + m(1, 0)) / s, 0.25 * s, (m(1, 2) + m(2, 1)) / s};
    }
    const double s = 2.0 * std::sqrt(1.0 + m(2, 2) - m(0, 0) - m(1, 1));
    return {(m(1, 0) - m(0, 1)) / s, (m(0, 2) + m(2, 0)) / s, (m(1, 2) + m(2, 1)) / s, 0.25 * s};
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
    Quaternion turn;
    if (Drag_Turn(dx, dy, delta_res, turn)) ball.Rotation = Normalized(Multiply(turn, ball.Rotation));
}

void Light_Drag(KxCTrackball& light, const KxCMatrix4d& view, double dx, double dy, double delta_res)
{
    // The light comes from R_L^T z in object space (R_L the panel's rotation), from V R_L^T z in
    // the view's eyes (V the view's rotation). Turning that by the drag's T is R_L' = R_L V^T T^T V.
    Quaternion turn;
    if (!Drag_Turn(dx, dy, delta_res, turn)) return;
    const Quaternion seen = Rotation_Of(view);
    light.Rotation = Normalized(Multiply(Multiply(Multiply(light.Rotation, Conjugate(seen)), Conjugate(turn)), seen));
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
