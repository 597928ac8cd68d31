#pragma once
// The bytes of the two bitmap types the program writes, the same bytes its pictures have
// always had: PNG through libpng (fastest compression, "sub" row filter, run-length
// strategy) and uncompressed 24-bit BMP.
#include <vector>

#include <opencv2/core.hpp>

namespace OrvaneImage {

/// An 8-bit BGR picture (top row first) as PNG bytes; false when libpng gives up.
bool Encode_Png(const cv::Mat& bgr, std::vector<unsigned char>& bytes);

/// An 8-bit BGR picture (top row first) as BMP bytes: a 54-byte header, then the rows bottom
/// first, each padded with zeros to a multiple of 4 bytes.
std::vector<unsigned char> Encode_Bmp(const cv::Mat& bgr);

} // namespace OrvaneImage
