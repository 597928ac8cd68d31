/*
 * Draws jittered splat radius factors from the shared generator, maps importance onto a range, and
 * builds the splat parameters' descriptor. In that descriptor, Number is read-only and the other
 * properties are grouped under the Jitter and Size categories.
 */
#include "params/KxCDecalParam.h"

#include <cmath>

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"
#include "util/KxRandom.h"

namespace OrvaneImage {

double Draw_Jitter_Scale(const KxCDecalParam& param)
{
    // With jitter off no value is drawn, so the switch also shifts which generator values later
    // draws see.
    if (!param.Use_Jitter()) return 1.0;
    const KxCRange& range = param.Jitter_Range();
    // fabs keeps the span positive for a reversed range; e.g. range 0 ... 0.4 with r1 = 32767
    // gives j = 0.4, so the factor is 0.6, or 1.4 after the sign flip.
    const double span = std::fabs(range.Maximum() - range.Minimum());
    // r1 goes through single precision first (exact for 0 ... 32767).
    const double r1 = static_cast<float>(KxUtils::Rand());
    double j = range.Minimum() + (r1 / 32767.0) * span;
    if (KxUtils::Rand() % 2 == 1) j = -j;
    return 1.0 - j;
}

double KxCDecalParam::Imptn_Scale(double importance) const
{
    // For example, range 0.5 ... 2.0 and importance 0.4 give 1.5 x 0.4 + 0.5 = 1.1; importance is
    // not clamped, so values outside 0 ... 1 land outside the range.
    return std::fabs(m_Imptn_Range.Maximum() - m_Imptn_Range.Minimum()) * importance + m_Imptn_Range.Minimum();
}

template <>
const KxCClassDesc& Describe<KxCDecalParam>()
{
    using T = KxCDecalParam;
    // Category applies to every property added after it, so Number keeps the builder's initial
    // category.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalParam")
        .Value("Number", &T::Number)
        .Category("Jitter")
        .Value("Use_Jitter", &T::Use_Jitter, &T::set_Use_Jitter)
        .Value("Jitter_Range", &T::Jitter_Range, &T::set_Jitter_Range).Within(KxCDecalParam::Jitter_Range_Bounds)
        .Category("Size")
        .Value("Radius_Ratio", &T::Radius_Ratio, &T::set_Radius_Ratio).Within(KxCDecalParam::Radius_Ratio_Bounds)
        .Value("Radius_Scale", &T::Radius_Scale, &T::set_Radius_Scale).Within(KxCDecalParam::Radius_Scale_Bounds)
        .Value("Texture_Scale", &T::Texture_Scale, &T::set_Texture_Scale)
        .Value("Imptn_Range", &T::Imptn_Range, &T::set_Imptn_Range).Within(KxCDecalParam::Imptn_Range_Bounds)
        .Build();
    return desc;
}

} // namespace OrvaneImage
