#include "pipeline/driver/KxBestOf.h"

#include <cmath>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemMeter.h"
#include "util/AppGlobal.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

namespace {

/// The adversary, or the score where the adversary was not measured, for comparing variants.
double Local_Figure(const KxCMeterReport& r) { return std::isnan(r.Adversary) ? r.Score : r.Adversary; }

} // namespace

int Choose_Variant(const std::vector<KxCVariant>& variants)
{
    int kept = -1;
    bool kept_shape = false;
    for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
        const KxCVariant& v = variants[i];
        if (!v.Measured) continue;
        const bool shape = v.Report.Shape.Z >= Min_Kept_Shape_Z;
        if (kept < 0 || (shape && !kept_shape)) {
            kept = i;
            kept_shape = shape;
            continue;
        }
        const KxCMeterReport& k = variants[kept].Report;
        if (shape && kept_shape ? Local_Figure(v.Report) < Local_Figure(k) : !kept_shape && v.Report.Shape.Z > k.Shape.Z)
            kept = i;
    }
    return kept;
}

bool KxCOrvaneDriver::Generate_Best_Of(int count)
{
    m_Variants.clear();
    m_Kept_Variant = -1;
    const unsigned int base = AppGlobal::g_Seed;
    const bool fixed = AppGlobal::g_Fix_Rand;
    // The kept variant is made again from its seed, so every variant must be repeatable.
    AppGlobal::g_Fix_Rand = true;
    for (int i = 0; i < count; ++i) {
        KxCVariant v;
        // Consecutive seeds, wrapping within the seeds a user can give.
        v.Seed = (base + static_cast<unsigned int>(i)) % (static_cast<unsigned int>(kMax_Seed) + 1u);
        AppGlobal::g_Seed = v.Seed;
        v.Measured = Generate_Once() && Measure_Item(AppItem(), v.Report).Ok();
        m_Variants.push_back(v);
    }
    m_Kept_Variant = Choose_Variant(m_Variants);
    bool made = m_Kept_Variant >= 0;
    if (made && m_Kept_Variant + 1 != count) {
        AppGlobal::g_Seed = m_Variants[m_Kept_Variant].Seed;
        made = Generate_Once();
    }
    AppGlobal::g_Seed = base;
    AppGlobal::g_Fix_Rand = fixed;
    return made;
}

} // namespace OrvaneImage
