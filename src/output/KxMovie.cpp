#include "output/KxMovie.h"

#include <algorithm>
#include <filesystem>

#include "output/KxPictureFiles.h"

namespace OrvaneImage {

namespace {

// H.264 and VP9 in 4:2:0 need even sides; white padding is the picture's own background.
const char* const kEven_Sides = "pad=ceil(iw/2)*2:ceil(ih/2)*2:color=white";

// The codec part of the encoder's line by type. Fixed thread counts and bit-exact
// flags keep a movie the same on every machine.
std::vector<std::string> Codec_Arguments(const std::string& type, bool repeat)
{
    if (type == ".mp4")
        return {"-vf", kEven_Sides, "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
                "-threads", "2", "-movflags", "+faststart"};
    if (type == ".webm")
        return {"-vf", kEven_Sides, "-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0", "-deadline", "realtime",
                "-cpu-used", "8", "-pix_fmt", "yuv420p", "-threads", "2"};
    // One palette for the whole movie keeps colours from flickering between frames.
    return {"-filter_complex", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", repeat ? "0" : "-1"};
}

} // namespace

const std::vector<std::string>& Movie_Types()
{
    static const std::vector<std::string> types = {".mp4", ".webm", ".gif"};
    return types;
}

std::string Find_Encoder(const std::string& app_path) { return Find_Helper(app_path, "ffmpeg"); }

bool KxCMovieEncoder::Open(const std::string& encoder, const std::string& path, int width, int height, int fps,
                           bool repeat, std::string& error)
{
    const std::string type = File_Type(path);
    const auto& types = Movie_Types();
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        error = "unsupported movie type '" + type + "'";
        return false;
    }
    if (encoder.empty()) {
        error = "encoder not found";
        return false;
    }
    if (!m_Temp.Create(path, type, error)) return false;
    m_Width = width;
    m_Height = height;
    std::error_code ignored; // an unresolvable name fails to start, and that is reported
    std::vector<std::string> args = {std::filesystem::absolute(encoder, ignored).string(),
                                     "-hide_banner", "-loglevel", "error", "-nostats",
                                     "-f", "rawvideo", "-pixel_format", "bgr24",
                                     "-video_size", std::to_string(width) + "x" + std::to_string(height),
                                     "-framerate", std::to_string(fps), "-i", "pipe:0"};
    for (std::string& a : Codec_Arguments(type, repeat)) args.push_back(std::move(a));
    for (const char* a : {"-fflags", "+bitexact", "-flags:v", "+bitexact", "-y"}) args.push_back(a);
    // The temporary file's name has no extension to tell the container by.
    args.insert(args.end(), {"-f", type.substr(1), m_Temp.Name()});
    return m_Encoder.Start(args, m_Temp.Folder(), "encoder", error);
}

bool KxCMovieEncoder::Add_Frame(const cv::Mat& bgr, std::string& error)
{
    if (bgr.type() != CV_8UC3 || bgr.cols != m_Width || bgr.rows != m_Height) {
        error = "a movie frame must be an 8-bit BGR picture of " + std::to_string(m_Width) + " x " +
                std::to_string(m_Height) + " pixels";
        return false;
    }
    for (int r = 0; r < bgr.rows; ++r)
        if (!m_Encoder.Feed(bgr.ptr(r), static_cast<std::size_t>(bgr.cols) * 3, error)) return false;
    ++m_Frames;
    return true;
}

bool KxCMovieEncoder::Close(std::string& error)
{
    return m_Encoder.Finish(error) && m_Temp.Move_Over_Target(error);
}

} // namespace OrvaneImage
