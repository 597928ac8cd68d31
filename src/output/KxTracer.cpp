#include "output/KxTracer.h"

#include <filesystem>
#include <map>
#include <vector>

#include "output/KxCTempFile.h"
#include "output/KxPictureFiles.h"
#include "output/KxRunProgram.h"

namespace OrvaneImage {

namespace {

// The tracer's back end for a vector file type, "" for a type it does not write.
std::string Back_End(const std::string& type)
{
    static const std::map<std::string, std::string> back_ends = {{".eps", "eps"}, {".svg", "svg"}, {".pdf", "pdf"}};
    const auto it = back_ends.find(type);
    return it == back_ends.end() ? "" : it->second;
}

// The tracer runs in the output folder, so it is named by an absolute path and
// its files by their names there. One pixel is one point, and speckles of up
// to 10 pixels are dropped.
std::vector<std::string> Tracer_Arguments(const std::string& tracer, const std::string& back_end, const cv::Mat& bgr,
                                          const std::string& output, const std::string& bitmap)
{
    std::error_code ignored; // an unresolvable name fails to start, and that is reported
    return {std::filesystem::absolute(tracer, ignored).string(),
            "-b", back_end,
            "-W", std::to_string(bgr.cols) + "pt",
            "-H", std::to_string(bgr.rows) + "pt",
            "-t", "10",
            "-o", output, bitmap};
}

} // namespace

std::string Find_Tracer(const std::string& app_path) { return Find_Helper(app_path, "potrace"); }

KxCStatus Trace_Picture(const std::string& tracer, const cv::Mat& bgr, const std::string& path)
{
    const std::string type = File_Type(path), back_end = Back_End(type);
    std::vector<unsigned char> bytes;
    std::string error;
    KxCTempFile bitmap, output;
    if (tracer.empty()) error = "tracer not found";
    else if (back_end.empty()) error = "unsupported vector type '" + type + "'";
    else if (Encode_Picture(bgr, ".bmp", bytes, error) && bitmap.Create(path, ".bmp", error) &&
             bitmap.Write_All(bytes, error) && output.Create(path, type, error)) {
        const auto args = Tracer_Arguments(tracer, back_end, bgr, output.Name(), bitmap.Name());
        if (Run_Program(args, output.Folder(), "tracer", error) && output.Move_Over_Target(error)) return {};
    }
    // Every reason names the file (the temporary files' own failures already do).
    if (error.rfind("cannot write '", 0) != 0) error = "cannot write '" + path + "': " + error;
    return KxCStatus::Step(error);
}

} // namespace OrvaneImage
