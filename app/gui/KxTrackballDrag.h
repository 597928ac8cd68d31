#pragma once
// How mouse drags turn, move and zoom a view panel's camera and trackball pose.
// Free of the window toolkit, so the arithmetic is tested on its own. Drags
// are in view pixels, x to the right and y downwards.
#include "ui/KxOGLPanelControl.h"

namespace KxOGLPanel {

/// Turns the pose about the eye's axis across the drag (dragging right turns the model's
/// front to the right, dragging down turns it downwards); delta_res pixels make half a turn.
void Rotate_Drag(KxCTrackball& ball, double dx, double dy, double delta_res);

/// Turns a light panel's pose so that the direction the light comes from, as a view with
/// model-view matrix view sees it, turns the way the drag goes: the highlight of the light's
/// preview (KxCLight::Render with view) follows the mouse. delta_res pixels make half a turn.
void Light_Drag(KxCTrackball& light, const KxCMatrix4d& view, double dx, double dy, double delta_res);

/// Pans the model with the drag; move_res pixels move it by a tenth of the eye's distance
/// to the camera's centre, so the pan keeps pace with the cursor at any distance.
void Move_Drag(KxCTrackball& ball, const KxCCamera& camera, double dx, double dy, double move_res);

/// Zooms in when dragging up; zoom_res pixels double (or halve) the zoom, which stays
/// within 1/1000 .. 1000.
void Zoom_Drag(KxCCamera& camera, double dy, double zoom_res);

} // namespace KxOGLPanel
