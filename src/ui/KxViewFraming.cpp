/*
 * Places a panel's camera so that an axis-aligned box fills a chosen share of the view, and aims a
 * light panel's camera from a chosen side. Both turn yaw and pitch degrees into a unit direction
 * with Orbit_Direction. Frame_Box builds a camera frame (back, side, up) from that direction and
 * finds the distance that fits every corner of the box. It then calls Look_At, resets the
 * trackball and sets the near and far planes.
 */
#include "ui/KxViewFraming.h"

#include <algorithm>
#include <cmath>

namespace KxOGLPanel {

Vec3d Orbit_Direction(double yaw, double pitch)
{
    const double rad = M_PI / 180.0;
    // yaw 0, pitch 0 gives (0, 0, 1), the front; yaw 90, pitch 0 gives (1, 0, 0).
    return Vec3d(std::sin(yaw * rad) * std::cos(pitch * rad), std::sin(pitch * rad),
                 std::cos(yaw * rad) * std::cos(pitch * rad));
}

void Frame_Box(KxOGLPanelControl& panel, const Vec3d& lo, const Vec3d& hi, double yaw, double pitch, double fill)
{
    const double rad = M_PI / 180.0;
    const Vec3d centre = (lo + hi) * 0.5;
    const Vec3d back = Orbit_Direction(yaw, pitch);
    const Vec3d side = KxUtils::Normalized(Vec3d(0, 1, 0) % back);
    const Vec3d up = back % side;
    KxCCamera& camera = panel.Camera();
    // For example, Fov 60, fill 0.75 and Zoom 1 give tan 30° × 0.75 ≈ 0.433, the usable
    // half-height per unit of depth.
    const double tan_y = std::tan(camera.Fov * rad * 0.5) * fill / camera.Zoom;
    // A zero height would divide by zero, so it falls back to a square aspect.
    const double aspect = panel.Height() > 0 ? static_cast<double>(panel.Width()) / panel.Height() : 1.0;
    // The nearest distance at which every corner lies inside the filled share of the view.
    double distance = 0.0;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick lo or hi on x, y and z, so the eight values of i give the
        // eight corners.
        const Vec3d corner(i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]);
        const Vec3d d = corner - centre;
        const double toward = d | back;
        // A corner `toward` nearer the eye with offset h across needs the eye at toward + h / tan.
        // For example, toward 0, |d·up| 1 and tan_y 0.433 need 2.31.
        distance = std::max({distance, toward + std::abs(d | up) / tan_y, toward + std::abs(d | side) / (tan_y * aspect)});
    }
    const double radius = (hi - lo).norm() * 0.5;
    const Vec3d eye = centre + back * distance;
    panel.Look_At(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], up[0], up[1], up[2]);
    panel.Trackball() = KxCTrackball{};
    // The near plane is half the gap to the front of the box's bounding sphere, kept at least 1e-3
    // so it stays positive.
    camera.Near = std::max(1e-3, 0.5 * (distance - radius));
    camera.Far = distance + 4.0 * radius + 1.0;
}

void Aim_Light(KxOGLPanelControl& light_panel, double yaw, double pitch)
{
    const Vec3d from = Orbit_Direction(yaw, pitch);
    light_panel.Look_At(from[0], from[1], from[2], 0, 0, 0, 0, 1, 0);
    light_panel.Trackball() = KxCTrackball{};
}

} // namespace KxOGLPanel
