#pragma once
// What changes from one frame of a camouflage video to the next: how much of the
// background flickers, how far the ink's coverage swings, and whether the motion
// tells the object from the background (a video should hide the object in each
// frame and give it away by its motion alone).
#include <opencv2/core.hpp>

namespace OrvaneImage {

/// The change between two consecutive frames.
struct KxCFrameChange {
    double Flicker = 0;        ///< share of the pixels off the object in both frames whose ink changed
    double Coverage_Swing = 0; ///< |ink share of the picture now - before|
    double Motion = 0;         ///< folded AUC by which per-window motion tells object from background
                               ///< windows (largest over window sizes and figures); NaN with too few windows
};

/// The change from picture before to picture now (8-bit grey or BGR, top row first, one size)
/// with the object images of both frames (8-bit, non-zero = object). Motion is the optical flow
/// between the two pictures (Farneback, on the ink lightly blurred), summed per window of the
/// meter's three sizes into its mean length and its coherence (length of the mean vector over
/// the mean length); each is compared between the object windows and the background windows of
/// the frame now.
KxCFrameChange Measure_Frame_Change(const cv::Mat& before, const cv::Mat& now, const cv::Mat& object_before,
                                    const cv::Mat& object_now);

} // namespace OrvaneImage
