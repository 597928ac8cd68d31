#pragma once
// The animation description file (".ov"): six text lines, one value each
// (keyframe base name, first and last keyframe number, gap, frames
// interpolated between keyframes, camera file); lines after the sixth are
// ignored. Keyframes are base_N.obj beside the file.
#include <string>
#include <vector>

#include "util/KxCStatus.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

struct KxCOVFile {
    std::string Base;   ///< line 1
    int First = 0;      ///< line 2
    int Last = 0;       ///< line 3
    int Gap = 0;        ///< line 4, at least 0
    int Inter_Frames = 0; ///< line 5, at most kMax_Inter_Frames (0 or less: none)
    std::string Camera; ///< line 6, relative to the file's folder
};

/// Reads a description file into ov. A failure (an input's) names the file and the line that
/// is missing or wrong ("walk.ov: line 4 (gap): -1 is negative") when a line is missing or
/// empty, a number is not a whole decimal number, the gap is negative, the interpolated frames
/// exceed kMax_Inter_Frames or the keyframes would exceed kMax_Keyframes; "walk.ov: cannot be
/// read" or "... is larger than N bytes" when it is no small text file.
KxCStatus Read_OV_File(const std::string& path, KxCOVFile& ov);

/// The keyframe files of a description in folder (the description's own), in order: with
/// step gap + 1, base_N.obj for N = first, first + step, ... while below last, then
/// base_<last>.obj (only that one when first >= last). Numbers are written without padding.
std::vector<std::string> OV_Keyframes(const KxCOVFile& ov, const std::string& folder);

} // namespace OrvaneImage
