#pragma once
// The learned adversary: a random forest that looks at many numbers of a window
// at once and learns, from some windows of a picture, to tell object windows from
// background windows; how well it then sorts the windows it did not learn from.
#include <opencv2/core.hpp>

namespace OrvaneImage {

/// Parts the windows are dealt into: each part is sorted by a forest grown on the others.
constexpr int Adversary_Folds = 5;
/// Most windows of one class the meter hands to the adversary at one size: more are thinned
/// evenly to this many, which bounds its time (the forests' growth is the meter's largest cost).
constexpr std::size_t Adversary_Max_Windows = 250;

/// The folded AUC (0.5: no cue found, 1.0: every window told apart) of a random forest
/// telling the rows of on (object windows) from the rows of off (background windows); both
/// CV_32F with one row per window and the same columns. Each class is dealt in turn into
/// Adversary_Folds parts (row i into part i mod Adversary_Folds); each part is scored with a
/// forest grown on the other parts, its classes weighted equally; a window's score is the
/// share of the forest's trees that call it object. The same on every run and at any thread
/// count. NaN when a class has fewer rows than parts or a forest could not be grown.
double Adversary_AUC(const cv::Mat& on, const cv::Mat& off);

} // namespace OrvaneImage
