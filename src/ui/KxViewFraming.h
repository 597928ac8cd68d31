#pragma once
// Pointing a view's camera at a model so that all of it is in sight, and a
// light panel's camera so that the shading light comes from a chosen side.
#include "ui/KxOGLPanelControl.h"

namespace KxOGLPanel {

/// Sets the panel's camera to look at the centre of the box [lo, hi] from a direction
/// turned yaw degrees about the vertical axis (positive towards +x) and pitch degrees
/// up from the front (+z), at the distance where the box fills `fill` of the view's
/// height (or of its width, when that is tighter); resets the trackball and sets the
/// near and far planes around the box.
void Frame_Box(KxOGLPanelControl& panel, const Vec3d& lo, const Vec3d& hi, double yaw, double pitch,
               double fill = 0.75);

/// The unit direction turned yaw degrees about the vertical axis (positive towards +x) and
/// pitch degrees up from the front (+z).
Vec3d Orbit_Direction(double yaw, double pitch);

/// Sets the light panel's camera to look at the origin from Orbit_Direction(yaw, pitch) at
/// distance 1 (the light panel's own distance) and resets its trackball: the shading light,
/// which follows the light panel, then shines from that side onto the model.
void Aim_Light(KxOGLPanelControl& light_panel, double yaw, double pitch);

/// The command line's light: a key light from the upper left front (30 degrees to the left,
/// 30 up), so a lit front has shading to give it importance; a headlight lights a front evenly
/// and leaves it without splats. The window's light panel starts as a headlight and is turned
/// by hand.
constexpr double Key_Light_Yaw = -30.0, Key_Light_Pitch = 30.0;

} // namespace KxOGLPanel
