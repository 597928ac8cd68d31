#pragma once
// How much of a video frame's splat pattern the next frame keeps. Later
// frames move the previous frame's splats rather than placing new ones, so a
// splat shown in one frame and again in the next is carried over; the share
// carried over is what keeps the pattern from flickering.
#include <vector>

namespace OrvaneImage {

class KxCDecalCntr;

/// Whether each splat of the container, in order, is visible (drawn in its frame).
std::vector<bool> Visible_Splats(KxCDecalCntr& cntr);

/// The share of the splats visible in before that are visible again in after (the same
/// splats, in the same order); -1 when the lists differ in length or none was visible before.
double Carried_Over(const std::vector<bool>& before, const std::vector<bool>& after);

} // namespace OrvaneImage
