/*
 * Encodes a BGR cv::Mat into PNG or BMP bytes in memory. For PNG, libpng gets row pointers
 * straight into the matrix and a write callback that appends to the caller's vector, with
 * png_set_bgr taking OpenCV's blue-first pixels. For BMP, the 54-byte header and the bottom-up
 * padded rows are written by hand, little-endian.
 */
#include "output/KxPictureCodecs.h"

#include <cstdint>

#include <png.h>
#include <zlib.h>

namespace OrvaneImage {

namespace {

// libpng's write callback: each piece of output it produces is appended to the vector registered
// as its io pointer.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

void No_Flush(png_structp) {}

// libpng reports a failure by a long jump back into this frame, so nothing here has a destructor.
bool Write_Png(png_structp png, png_infop info, int width, int height, png_bytepp rows,
               std::vector<unsigned char>* bytes)
{
    // setjmp returns nonzero when libpng jumps back here on an error, so any failure inside the
    // calls below ends as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, bytes, Append, No_Flush);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

void Put_Le(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    // Least significant byte first: 54 with bytes 4 gives 36 00 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

bool Encode_Png(const cv::Mat& bgr, std::vector<unsigned char>& bytes)
{
    std::vector<png_bytep> rows(bgr.rows);
    for (int y = 0; y < bgr.rows; ++y) rows[y] = const_cast<png_bytep>(bgr.ptr(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bytes.clear();
    const bool ok = info && Write_Png(png, info, bgr.cols, bgr.rows, rows.data(), &bytes);
    png_destroy_write_struct(&png, &info);
    return ok;
}

std::vector<unsigned char> Encode_Bmp(const cv::Mat& bgr)
{
    constexpr std::uint32_t kFile_Header = 14, kInfo_Header = 40;
    // Rows are padded to a multiple of 4 bytes: width 5 uses 15 bytes, and stride is (15 + 3) / 4
    // * 4 = 16.
    const std::size_t used = static_cast<std::size_t>(bgr.cols) * 3, stride = (used + 3) / 4 * 4;
    const std::size_t pixels = stride * bgr.rows;
    std::vector<unsigned char> out{'B', 'M'};
    out.reserve(kFile_Header + kInfo_Header + pixels);
    Put_Le(out, static_cast<std::uint32_t>(kFile_Header + kInfo_Header + pixels), 4);
    Put_Le(out, 0, 4);
    Put_Le(out, kFile_Header + kInfo_Header, 4); // where the pixels start
    Put_Le(out, kInfo_Header, 4);
    Put_Le(out, static_cast<std::uint32_t>(bgr.cols), 4);
    Put_Le(out, static_cast<std::uint32_t>(bgr.rows), 4);
    Put_Le(out, 1, 2);  // planes
    Put_Le(out, 24, 2); // bits per pixel
    for (int field = 0; field < 6; ++field) Put_Le(out, 0, 4); // uncompressed; no size, resolution or palette
    // A positive height in the header means the bottom row comes first, so rows are copied in
    // reverse, each followed by stride - used zero bytes.
    for (int y = bgr.rows - 1; y >= 0; --y) {
        out.insert(out.end(), bgr.ptr(y), bgr.ptr(y) + used);
        out.resize(out.size() + stride - used, 0);
    }
    return out;
}

} // namespace OrvaneImage
