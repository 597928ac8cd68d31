#include "pipeline/driver/KxItemMeter.h"

#include "pipeline/driver/KxItemRendering.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxObjectImage.h"

namespace OrvaneImage {

bool Measure_Item(KxCAppItem* item, KxCMeterReport& report, std::string& error)
{
    KxCMeshItem* mesh = item ? item->CurMeshItem() : nullptr;
    if (!mesh || !mesh->SampleMask() || !mesh->SampleMask()->is_Valid()) {
        error = "there is no generated picture to measure";
        return false;
    }
    const auto& viewport = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    const cv::Mat object = View_Object_Image(*mesh->SampleMask(), viewport);
    return Measure_Camouflage(Draw_Picture(item, KxEnumOrvaneMode::Orvane), object, report, error);
}

} // namespace OrvaneImage
