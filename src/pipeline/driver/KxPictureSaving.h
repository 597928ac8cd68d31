#pragma once
// Saving a drawn picture of a render mode as the file's type asks: a bitmap
// as drawn, or traced into a vector file.
#include <string>

#include <opencv2/core.hpp>

#include "params/KxEnums.h"
#include "util/KxCStatus.h"

namespace OrvaneImage {

/// Saves picture (8-bit BGR, top row first), drawn in mode, into file: ".png" and ".bmp"
/// directly; otherwise the Scene mode writes D/N.bmp (a shaded model would be lost in
/// tracing) and the other modes trace it into ".eps", ".svg" or ".pdf" with the tracer found
/// under app_path (Find_Tracer). The file written is stored in written. A failure (nothing
/// written) says why, naming the file.
KxCStatus Save_Picture(const cv::Mat& picture, const std::string& file, KxEnumOrvaneMode mode,
                       const std::string& app_path, std::string* written = nullptr);

} // namespace OrvaneImage
