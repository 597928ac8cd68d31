#pragma once
// The camouflage meter on the current picture of an application item: its
// composed picture and the object image of its current mesh item's sample
// mask, both of the captured view, so nothing is rendered a second time for the mask.
#include <string>

#include "meter/KxCamoMeter.h"
#include "pipeline/items/KxCAppItem.h"

namespace OrvaneImage {

/// Measures the item's composed picture in the projector's view. False with error when the
/// item has no generated mask (nothing was generated) or the meter refuses the pair. The
/// picture measured (8-bit BGR, top row first) and the object image (8-bit, 255 = object)
/// go to picture and object when given.
bool Measure_Item(KxCAppItem* item, KxCMeterReport& report, std::string& error, cv::Mat* picture = nullptr,
                  cv::Mat* object = nullptr);

} // namespace OrvaneImage
