/*
 * Registers the generation parameters with the inspector and the command line. Each Describe
 * specialization builds its class description once, in a function-local static on its first call,
 * and returns that same object afterwards. The stamp and quilt classes are described as nested
 * objects, the item's root as top level. The randomness switch and seed are kept in process-wide
 * globals instead of in each item.
 */
#include "params/KxCAppParam.h"

#include "params/KxCClassBuilder.h"
#include "util/AppGlobal.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

// The stamp grid's own filter differs from KxCSGFilterParam's defaults: it is enabled, and its
// distance ratio is 0.1 instead of 0.05.
KxCStampGParam::KxCStampGParam()
{
    m_Filter.set_Enabled(true);
    m_Filter.set_Distance_Ratio(0.1);
}

bool KxCAppParam::Fix_Rand() const { return AppGlobal::g_Fix_Rand; }

void KxCAppParam::set_Fix_Rand(bool v) { AppGlobal::g_Fix_Rand = v; }

// The global is unsigned. Because Seed_Bounds starts at 0, every value set_Seed stores also fits
// back into an int.
int KxCAppParam::Seed() const { return static_cast<int>(AppGlobal::g_Seed); }

// Clamp is given the current seed as its second argument, the same pattern the header's clamped
// setters follow with their current values.
void KxCAppParam::set_Seed(int v) { AppGlobal::g_Seed = static_cast<unsigned int>(Seed_Bounds.Clamp(v, Seed())); }

template <>
const KxCClassDesc& Describe<KxCSGFilterParam>()
{
    using T = KxCSGFilterParam;
    // Inherit brings in the filter base's entries first. Distance_Ratio has no Within, and its
    // setter does not clamp either, so any value is accepted.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSGFilterParam")
        .Inherit<KxCFilterParam>()
        .Value("Distance_Ratio", &T::Distance_Ratio, &T::set_Distance_Ratio)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCQuiltParam>()
{
    using T = KxCQuiltParam;
    // Each Within uses the same bounds as that member's setter, so the inspector's limits and the
    // stored values agree.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCQuiltParam")
        .Inherit<KxCFilterParam>()
        .Value("Patch_Ratio", &T::Patch_Ratio, &T::set_Patch_Ratio).Within(KxCQuiltParam::Patch_Ratio_Bounds)
        .Value("Overlap_Ratio", &T::Overlap_Ratio, &T::set_Overlap_Ratio).Within(KxCQuiltParam::Overlap_Ratio_Bounds)
        .Value("Source_Coverage", &T::Source_Coverage, &T::set_Source_Coverage).Within(KxCQuiltParam::Source_Coverage_Bounds)
        .Value("Candidates", &T::Candidates, &T::set_Candidates).Within(KxCQuiltParam::Candidates_Bounds)
        .Value("Tolerance", &T::Tolerance, &T::set_Tolerance).Within(KxCQuiltParam::Tolerance_Bounds)
        .Value("Context_Weight", &T::Context_Weight, &T::set_Context_Weight).Within(KxCQuiltParam::Context_Weight_Bounds)
        .Value("Band_Ratio", &T::Band_Ratio, &T::set_Band_Ratio).Within(KxCQuiltParam::Band_Ratio_Bounds)
        .Value("Outline_Share", &T::Outline_Share, &T::set_Outline_Share).Within(KxCQuiltParam::Outline_Share_Bounds)
        .Value("Outline_Period", &T::Outline_Period, &T::set_Outline_Period).Within(KxCQuiltParam::Outline_Period_Bounds)
        .Value("Gap_Ratio", &T::Gap_Ratio, &T::set_Gap_Ratio).Within(KxCQuiltParam::Gap_Ratio_Bounds)
        .Value("Reuse_Weight", &T::Reuse_Weight, &T::set_Reuse_Weight).Within(KxCQuiltParam::Reuse_Weight_Bounds)
        .Value("Density_Pull", &T::Density_Pull, &T::set_Density_Pull).Within(KxCQuiltParam::Density_Pull_Bounds)
        .Value("Ink_Ratio", &T::Ink_Ratio, &T::set_Ink_Ratio).Within(KxCQuiltParam::Ink_Ratio_Bounds)
        .Value("Scale", &T::Scale, &T::set_Scale).Within(KxCQuiltParam::Scale_Bounds)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCStampGParam>()
{
    using T = KxCStampGParam;
    // Cur_Prob is hidden because the stamper writes it for each layer; Base_Prob has no bounds.
    // The four objects are reached through their non-const accessors, so edits go into this item's
    // members.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCStampGParam")
        .Value("Base_Prob", &T::Base_Prob, &T::set_Base_Prob)
        .Value("Cur_Prob", &T::Cur_Prob, &T::set_Cur_Prob).Hidden()
        .Object("Perturb_SG", &T::Perturb_SG)
        .Object("Perturb_DG", &T::Perturb_DG)
        .Object("Filter", &T::Filter)
        .Object("Quilt", &T::Quilt)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCAppParam>()
{
    using T = KxCAppParam;
    // Fix_Rand and Seed read and write the globals, so changing them through any item's
    // description changes them for every item.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAppParam")
        .Category("Stamp Grid").Object("StampGrid", &T::StampGrid)
        .Category("Others").Value("Fix_Rand", &T::Fix_Rand, &T::set_Fix_Rand)
        .Value("Seed", &T::Seed, &T::set_Seed).Within(KxCAppParam::Seed_Bounds)
        .Build();
    return desc;
}

} // namespace OrvaneImage
