// Saving the picture of a render mode: drawn off-screen in the projector's
// view, read back, then written as a bitmap or traced into a vector file.
#include <filesystem>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemRendering.h"
#include "pipeline/driver/KxPictureSaving.h"
#include "util/KxDebug.h"
#include "util/KxUserMessage.h"
#include "render/KxCOGLProjector.h"
#include "output/KxTracer.h"
#include "output/KxPictureFiles.h"

namespace OrvaneImage {

namespace {

bool is_Bitmap_Type(const std::string& ext) { return ext == ".png" || ext == ".bmp"; }

/// The file a picture of mode saved as file goes to: file, or beside it a bitmap for a shaded
/// model asked for in a traced type, since tracing a photograph-like picture would lose it.
std::string Target_Of(const std::string& file, KxEnumOrvaneMode mode)
{
    if (is_Bitmap_Type(File_Type(file)) || mode != KxEnumOrvaneMode::Scene) return file;
    const std::filesystem::path path(file);
    return (path.parent_path() / path.stem()).string() + ".bmp";
}

} // namespace

KxCStatus Save_Picture(const cv::Mat& picture, const std::string& file, KxEnumOrvaneMode mode,
                       const std::string& app_path, std::string* written)
{
    std::string target = Target_Of(file, mode);
    const KxCStatus saved = is_Bitmap_Type(File_Type(target)) ? Write_Picture(target, picture)
                                                              : Trace_Picture(Find_Tracer(app_path), picture, target);
    if (saved && written) *written = target;
    return saved;
}

bool KxCOrvaneDriver::Save_Image(KxCAppItem* item, const std::string& file, KxEnumOrvaneMode mode,
                                 std::string* written, cv::Mat* drawn)
{
    Clear_Failure();
    if (!item) return false;
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    if (vp[2] <= 1 || vp[3] <= 1) return Fail("Save_Image", "Invalid viewport size");
    if (!View_Size_Fits()) return false;
    const cv::Mat picture = Draw_Picture(item, mode);
    if (KxCStatus saved = Save_Picture(picture, file, mode, m_AppPath, written); !saved) {
        m_Failure = saved;
        m_Refused = true;
        // Named by the type of the file that was to be written.
        const std::string type = File_Type(Target_Of(file, mode));
        if (m_Tell_User)
            Show_User_Message("Save " + (type.empty() ? std::string("picture") : type.substr(1)) + " file failed\n" +
                              saved.Reason());
        return false;
    }
    if (drawn) *drawn = picture;
    return true;
}

} // namespace OrvaneImage
