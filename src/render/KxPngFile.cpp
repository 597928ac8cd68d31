#include "render/KxPngFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "util/KxLimits.h"

namespace KxUtils {

namespace {

/// The picture's type as stored: channels from the colour type and a transparency entry.
int Stored_Type(png_structp png, png_infop info)
{
    const int depth = png_get_bit_depth(png, info) == 16 ? CV_16U : CV_8U;
    int transparent = 0;
    png_bytep entries = nullptr;
    png_color_16p colour = nullptr;
    switch (png_get_color_type(png, info)) {
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_PALETTE:
        png_get_tRNS(png, info, &entries, &transparent, &colour);
        return CV_MAKETYPE(depth, transparent > 0 ? 4 : 3);
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA: return CV_MAKETYPE(depth, 4);
    default: return CV_MAKETYPE(depth, 1);
    }
}

/// The transformations that turn the stored rows into rows of type: little-endian 16-bit
/// samples, alpha kept only for 4 channels, palettes and small greys widened, colour as BGR.
void Ask_For(png_structp png, png_infop info, int type)
{
    const int color_type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_swap(png);
    if (CV_MAT_CN(type) < 4) png_set_strip_alpha(png);
    else png_set_tRNS_to_alpha(png);
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!(color_type & PNG_COLOR_MASK_COLOR) && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (color_type & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
    else if (CV_MAT_CN(type) > 1) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// libpng reports a failure by a long jump back into these frames, so nothing in them has a destructor.
bool Read_Header(png_structp png, png_infop info, std::FILE* in, int* type)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, in);
    png_read_info(png, info);
    *type = Stored_Type(png, info);
    return true;
}

bool Read_Rows(png_structp png, png_infop info, int type, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    Ask_For(png, info, type);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

/// Decodes an open PNG stream; empty with why when it is not one, is cut short or is larger
/// than a picture may be (checked before its pixels are allocated).
cv::Mat Decode(std::FILE* in, png_structp png, png_infop info, std::string& why)
{
    int type = 0;
    why = "is no whole PNG file";
    if (!Read_Header(png, info, in, &type)) return {};
    const long long width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width * height > OrvaneImage::kMax_Picture_Pixels) {
        why = "has " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
              std::to_string(OrvaneImage::kMax_Picture_Pixels) + " a picture may have";
        return {};
    }
    cv::Mat picture(static_cast<int>(height), static_cast<int>(width), type);
    std::vector<png_bytep> rows(picture.rows);
    for (int y = 0; y < picture.rows; ++y) rows[y] = picture.ptr(y);
    return Read_Rows(png, info, type, rows.data()) ? picture : cv::Mat();
}

} // namespace

KxCStatus Read_Png(const std::string& file, cv::Mat& picture)
{
    std::string problem = "cannot be opened";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    png_byte signature[8] = {};
    picture.release();
    if (in && std::fread(signature, 1, sizeof signature, in.get()) == sizeof signature &&
        png_sig_cmp(signature, 0, sizeof signature) == 0) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (info) {
            png_set_sig_bytes(png, sizeof signature);
            picture = Decode(in.get(), png, info, problem);
        }
        png_destroy_read_struct(&png, &info, nullptr);
    } else if (in) {
        problem = "is no PNG file";
    }
    if (picture.empty()) return KxCStatus::Input(problem);
    return {};
}

} // namespace KxUtils
