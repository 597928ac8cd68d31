/*
 * Maps a path's lower-cased extension to an encoder and checks the picture before encoding. It
 * then hands the bytes to Write_Whole_File so the target is replaced whole, and any failure's
 * message comes back as a step status.
 */
#include "output/KxPictureFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "output/KxCTempFile.h"
#include "output/KxPictureCodecs.h"

namespace OrvaneImage {

std::string File_Type(const std::string& path)
{
    std::string type = std::filesystem::path(path).extension().string();
    // Lower-cased so that "PHOTO.PNG" is treated as ".png".
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

bool Encode_Picture(const cv::Mat& bgr, const std::string& type, std::vector<unsigned char>& bytes, std::string& error)
{
    if (type != ".png" && type != ".bmp") {
        error = "unsupported picture type '" + type + "'";
        return false;
    }
    // Checked after the type, so an unsupported extension is reported even for an empty picture.
    if (bgr.empty() || bgr.type() != CV_8UC3) {
        error = "the picture is empty or not 8-bit BGR";
        return false;
    }
    if (type == ".bmp") {
        bytes = Encode_Bmp(bgr);
        return true;
    }
    if (Encode_Png(bgr, bytes)) return true;
    error = "the picture cannot be encoded as '" + type + "'";
    return false;
}

KxCStatus Write_Picture(const std::string& path, const cv::Mat& bgr)
{
    std::vector<unsigned char> bytes;
    std::string error;
    if (Encode_Picture(bgr, File_Type(path), bytes, error) && Write_Whole_File(path, bytes, error)) return {};
    return KxCStatus::Step(error);
}

} // namespace OrvaneImage
