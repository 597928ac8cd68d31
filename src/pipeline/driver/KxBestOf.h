#pragma once
// Choosing among variants of one view: the same view generated from consecutive
// seeds, each measured by the camouflage meter, the one that hides best kept.
#include <vector>

#include "meter/KxCamoMeter.h"

namespace OrvaneImage {

/// The least shape figure a kept variant has: below it the object cannot be found as a whole.
constexpr double Min_Kept_Shape_Z = 2.0;

/// One variant tried: its seed, whether it was made and measured, and the meter's report.
struct KxCVariant {
    unsigned int Seed = 0;
    bool Measured = false;
    KxCMeterReport Report;
};

/// The index of the variant to keep: the lowest adversary among the measured ones whose shape
/// figure is at least Min_Kept_Shape_Z; when none reaches it, the highest shape figure; -1 when
/// none was measured. Ties keep the earlier variant.
int Choose_Variant(const std::vector<KxCVariant>& variants);

} // namespace OrvaneImage
