#pragma once
// The meter's report behind the public Report.
#include "meter/KxCamoMeter.h"
#include "orvane/orvane.h"

namespace orvane::detail {

struct MeterReport {
    OrvaneImage::KxCMeterReport Core;

    /// A measured report.
    static Report Make(const OrvaneImage::KxCMeterReport& core);
    /// The core's report of a measured one; null for one not measured.
    static const OrvaneImage::KxCMeterReport* Of(const Report& report);
};

} // namespace orvane::detail
