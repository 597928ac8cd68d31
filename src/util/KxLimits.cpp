/*
 * Turns the bounds on view sizes and animation memory into one refusal line each, or "" when the
 * request fits.
 */
#include "util/KxLimits.h"

#include <cmath>

namespace OrvaneImage {

std::string View_Size_Problem(long long width, long long height)
{
    const std::string view = "the view " + std::to_string(width) + " x " + std::to_string(height);
    // The checks run from smallest side to largest side to area, and only the first that fails is
    // reported.
    if (width < kMin_View_Side || height < kMin_View_Side)
        return view + " is smaller than " + std::to_string(kMin_View_Side) + " pixels a side";
    if (width > kMax_View_Side || height > kMax_View_Side)
        return view + " is larger than " + std::to_string(kMax_View_Side) + " pixels a side";
    // Both sides are at most 8192 here, so the product cannot overflow; 8192 × 8192 = 67,108,864
    // exceeds 33,554,432 and is refused.
    if (width * height > kMax_View_Pixels)
        return view + " has more than " + std::to_string(kMax_View_Pixels) + " pixels (" +
               std::to_string(kMax_View_Side) + " x " + std::to_string(kMax_View_Pixels / kMax_View_Side) + ")";
    return "";
}

std::string Animation_Size_Problem(long long frames, long long vertices)
{
    // Working in double keeps large counts from overflowing. For example, 10,000 frames × 17,000
    // vertices × 24 bytes = 4.08e9, under 4.29e9, so the answer is "".
    const double bytes = kPose_Bytes_Per_Vertex * static_cast<double>(frames) * static_cast<double>(vertices);
    if (bytes <= kMax_Pose_Bytes) return "";
    // Rounds up to whole GiB, so 4.08e9 bytes reads as 4.
    const auto gib = [](double b) { return std::to_string(static_cast<long long>(std::ceil(b / (1 << 30)))); };
    return "the animation's " + std::to_string(frames) + " frames of " + std::to_string(vertices) +
           " vertices need " + gib(bytes) + " GiB, more than the " + gib(kMax_Pose_Bytes) + " GiB an animation may hold";
}

} // namespace OrvaneImage
