#pragma once
// The meter's report as people read it (a table) and as programs read it (JSON).
#include <string>
#include <vector>

#include "meter/KxCamoMeter.h"
#include "meter/KxFrameChange.h"

namespace OrvaneImage {

/// The report as a table of lines ending in a newline: the local AUCs per window size and
/// feature and the adversary's, the score with its feature and size, the adversary with its
/// size, the halo and the shape figure.
std::string Meter_Table(const KxCMeterReport& report);

/// The report as one JSON object (values not measured are null), ending in a newline.
std::string Meter_Json(const KxCMeterReport& report);

/// One frame's report of a video, with its change from the frame before when that was measured.
struct KxCFrameReport {
    int Frame = 0;
    KxCMeterReport Report;
    bool Has_Change = false;
    KxCFrameChange Change;
};

/// The four figures of a report on one line (score with its feature and window, adversary
/// with its window, halo, shape z), without a line end.
std::string Meter_Line(const KxCMeterReport& report);

/// A frame's line: Meter_Line, then its flicker, coverage swing and motion when it has a change.
std::string Meter_Frame_Line(const KxCFrameReport& frame);

/// The figures of a video's frames averaged, "mean of N frames: ...", without a line end;
/// each figure over the frames where it was measured; then, when frames changed, the motion
/// figure, and the flicker and coverage swing with their worst frame's.
std::string Meter_Mean_Line(const std::vector<KxCFrameReport>& frames);

/// A video's reports as one JSON object: "frames" (frame number, report and change each),
/// "mean" (score, adversary, halo, shape z, motion, flicker, coverage swing over the frames)
/// and "worst" (flicker, coverage swing), ending in a newline.
std::string Meter_Series_Json(const std::vector<KxCFrameReport>& frames);

} // namespace OrvaneImage
