/*
 * Measures what changes between two frames. Flicker is the share of pixels off the object in both
 * frames whose ink differs, and coverage swing is how far the ink's share of the picture moves.
 * Motion runs Farneback flow between blurred ink pictures and reduces each window to its mean flow
 * length and coherence. It compares these between object and background windows of the frame now,
 * at each window size, keeping the largest folded AUC.
 */
#include "meter/KxFrameChange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "meter/KxCamoMeter.h"
#include "meter/KxInk.h"
#include "meter/KxObjectView.h"
#include "meter/KxRankAUC.h"
#include "meter/KxWindowClasses.h"

namespace OrvaneImage {

namespace {

/// The ink as a float picture blurred over a few pixels, which optical flow can follow.
cv::Mat Flow_Picture(const cv::Mat& ink)
{
    cv::Mat f;
    // Turns ink values 0/1 into 0/255, blurs them with sigma 2, and converts back to 8-bit, since
    // OpenCV's Farneback takes 8-bit single-channel images.
    ink.convertTo(f, CV_32F, 255.0);
    cv::GaussianBlur(f, f, cv::Size(0, 0), 2.0);
    f.convertTo(f, CV_8U);
    return f;
}

/// Mean flow length and coherence of a window.
std::pair<double, double> Window_Motion(const cv::Mat& flow, const cv::Mat& length, const cv::Rect& w)
{
    const cv::Scalar mean_vector = cv::mean(flow(w));
    const double mean_length = cv::mean(length(w))[0];
    // Coherence is 1 when every vector points the same way, for example all (1, 0). It is 0 when
    // half are (1, 0) and half (-1, 0). Near-still windows get 0.
    const double coherence = mean_length > 1e-6 ? std::hypot(mean_vector[0], mean_vector[1]) / mean_length : 0.0;
    return {mean_length, coherence};
}

double Motion_AUC(const cv::Mat& flow, const KxCObjectView& object)
{
    std::vector<cv::Mat> xy;
    cv::split(flow, xy);
    cv::Mat length;
    cv::magnitude(xy[0], xy[1], length);
    double best = std::numeric_limits<double>::quiet_NaN();
    for (double fraction : Window_Fractions) {
        const int side = std::max(Min_Window_Side, static_cast<int>(std::lround(fraction * object.Size())));
        const KxCWindowClasses classes = Classify_Windows(object, side);
        if (std::min(classes.Object.size(), classes.Background.size()) < Min_Class_Windows) continue;
        std::vector<double> on_length, on_coherence, off_length, off_coherence;
        for (const cv::Rect& w : classes.Object) {
            const auto [l, c] = Window_Motion(flow, length, w);
            on_length.push_back(l), on_coherence.push_back(c);
        }
        for (const cv::Rect& w : classes.Background) {
            const auto [l, c] = Window_Motion(flow, length, w);
            off_length.push_back(l), off_coherence.push_back(c);
        }
        for (double auc : {Folded_AUC(on_length, off_length), Folded_AUC(on_coherence, off_coherence)})
            if (!(auc <= best)) best = auc;
    }
    return best;
}

} // namespace

KxCFrameChange Measure_Frame_Change(const cv::Mat& before, const cv::Mat& now, const cv::Mat& object_before,
                                    const cv::Mat& object_now)
{
    KxCFrameChange change;
    const cv::Mat ink_before = Ink_Image(before), ink_now = Ink_Image(now);
    const cv::Mat off = (object_before == 0) & (object_now == 0);
    const int off_count = cv::countNonZero(off);
    // With no pixel off the object in both frames, flicker is 0.
    change.Flicker = off_count > 0 ? cv::countNonZero((ink_before != ink_now) & off) / double(off_count) : 0.0;
    const double total = static_cast<double>(now.total());
    // For example, 1000 ink pixels now against 900 before, in a 10000-pixel picture, gives 0.01.
    change.Coverage_Swing = std::abs(cv::countNonZero(ink_now) - cv::countNonZero(ink_before)) / total;
    cv::Mat flow;
    // Pyramid scale 0.5, 3 levels, window 15, 3 iterations, polynomial neighbourhood 5 with sigma
    // 1.2; flow holds one two-channel vector per pixel, from before to now.
    cv::calcOpticalFlowFarneback(Flow_Picture(ink_before), Flow_Picture(ink_now), flow, 0.5, 3, 15, 3, 5, 1.2, 0);
    const KxCObjectView object(object_now);
    // Windows are classified from the object of the frame now only.
    change.Motion = object.Empty() ? std::numeric_limits<double>::quiet_NaN() : Motion_AUC(flow, object);
    return change;
}

} // namespace OrvaneImage
