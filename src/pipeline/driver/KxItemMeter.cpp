/*
 * Draws the item's composed picture off-screen in the projector's view, takes the object image of
 * its current mesh item's sample mask over the same viewport, and hands both to the camouflage
 * meter.
 */
#include "pipeline/driver/KxItemMeter.h"

#include "pipeline/driver/KxItemRendering.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxObjectImage.h"

namespace OrvaneImage {

KxCStatus Measure_Item(KxCAppItem* item, KxCMeterReport& report, cv::Mat* picture, cv::Mat* object)
{
    KxCMeshItem* mesh = item ? item->CurMeshItem() : nullptr;
    if (!mesh || !mesh->SampleMask() || !mesh->SampleMask()->is_Valid())
        return KxCStatus::Step("there is no generated picture to measure");
    const auto& viewport = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    const cv::Mat drawn = Draw_Picture(item, KxEnumOrvaneMode::Orvane);
    const cv::Mat seen = View_Object_Image(*mesh->SampleMask(), viewport);
    // Both images are handed out before measuring, so a caller has them even when the meter
    // refuses the pair.
    if (picture) *picture = drawn;
    if (object) *object = seen;
    std::string error;
    if (Measure_Camouflage(drawn, seen, report, error)) return {};
    return KxCStatus::Step(error);
}

} // namespace OrvaneImage
