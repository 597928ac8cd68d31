#pragma once
// Decoding a PNG picture file as it is stored, for the splat textures: colour order
// BGR(A), the file's bit depth (8 or 16) and channels kept; palettes become BGR(A).
#include <string>

#include <opencv2/core.hpp>

#include "util/KxCStatus.h"

namespace KxUtils {

/// Reads the picture in file into picture, top row first: 1 channel for grey, 3 for colour,
/// 4 with an alpha channel or a transparent colour; 8 bits, or 16 for a 16-bit file (grey
/// below 8 bits widens to 8). A failure (picture empty) says which: the file is missing, no
/// whole PNG or has more pixels than kMax_Picture_Pixels (refused before they are allocated).
KxCStatus Read_Png(const std::string& file, cv::Mat& picture);

} // namespace KxUtils
