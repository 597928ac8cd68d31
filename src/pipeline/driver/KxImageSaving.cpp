// Saving the picture of a render mode: drawn off-screen in the projector's
// view, read back, then written as a bitmap or traced into a vector file.
#include <filesystem>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemRendering.h"
#include "util/KxDebug.h"
#include "util/KxUserMessage.h"
#include "render/KxCOGLProjector.h"
#include "output/KxTracer.h"
#include "output/KxPictureFiles.h"

namespace OrvaneImage {

namespace {

bool is_Bitmap_Type(const std::string& ext) { return ext == ".png" || ext == ".bmp"; }

} // namespace

bool KxCOrvaneDriver::Save_Image(KxCAppItem* item, const std::string& file, KxEnumOrvaneMode mode,
                                 std::string* written, cv::Mat* drawn)
{
    if (!item) return false;
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    if (vp[2] <= 1 || vp[3] <= 1) {
        Throw_Debug_Msg("Form1", "Save_Image", "Invalid viewport size");
        return false;
    }
    if (!View_Size_Fits()) return false;
    const cv::Mat picture = Draw_Picture(item, mode);
    const std::filesystem::path path(file);
    std::string target = file, error;
    bool ok = false;
    if (is_Bitmap_Type(File_Type(file))) {
        ok = Write_Picture(target, picture, error);
    } else if (mode == KxEnumOrvaneMode::Scene) {
        // The shaded model is a photograph-like picture; tracing it would lose it.
        target = (path.parent_path() / path.stem()).string() + ".bmp";
        ok = Write_Picture(target, picture, error);
    } else {
        ok = Trace_Picture(Find_Tracer(m_AppPath), picture, target, error);
    }
    if (!ok) {
        // Named by the type of the file that was to be written.
        const std::string type = File_Type(target);
        Show_User_Message("Save " + (type.empty() ? std::string("picture") : type.substr(1)) + " file failed\n" + error);
        return false;
    }
    if (written) *written = target;
    if (drawn) *drawn = picture;
    return true;
}

} // namespace OrvaneImage
