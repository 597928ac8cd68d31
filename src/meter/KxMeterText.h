#pragma once
// The meter's report as people read it (a table) and as programs read it (JSON).
#include <string>

#include "meter/KxCamoMeter.h"

namespace OrvaneImage {

/// The report as a table of lines ending in a newline: the local AUCs per window size and
/// feature, the score with its feature and size, the halo and the shape figure.
std::string Meter_Table(const KxCMeterReport& report);

/// The report as one JSON object (values not measured are null), ending in a newline.
std::string Meter_Json(const KxCMeterReport& report);

} // namespace OrvaneImage
