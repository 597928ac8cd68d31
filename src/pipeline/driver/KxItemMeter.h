#pragma once
// The camouflage meter on the current picture of an application item: its
// composed picture and the object image of its current mesh item's sample
// mask, both of the captured view, so nothing is rendered a second time for the mask.
#include <string>

#include "meter/KxCamoMeter.h"
#include "pipeline/items/KxCAppItem.h"
#include "util/KxCStatus.h"

namespace OrvaneImage {

/// Measures the item's composed picture in the projector's view into report. A failure says
/// why: the item has no generated mask (nothing was generated) or the meter refuses the pair.
/// The picture measured (8-bit BGR, top row first) and the object image (8-bit, 255 = object)
/// go to picture and object when given.
KxCStatus Measure_Item(KxCAppItem* item, KxCMeterReport& report, cv::Mat* picture = nullptr,
                       cv::Mat* object = nullptr);

} // namespace OrvaneImage
