/*
 * Sets the splat-grid defaults and builds the descriptors of the four splat-grid classes, each
 * once into a function-local static. The outer KxCDecalGParam descriptor reaches its four nested
 * objects through their non-const accessors. Each Object call asks for the nested class's
 * descriptor, so those descriptors are built before the outer one is finished.
 */
#include "params/KxCDecalGParam.h"

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

KxCDecalGParam::KxCDecalGParam()
{
    // Both members inherit KxCFilterParam's off default, so the owner switches them on here; a
    // KxCBrkParam or KxCDGFilterParam made elsewhere stays off.
    m_Breaker.set_Enabled(true);
    m_Filter.set_Enabled(true);
}

template <>
const KxCClassDesc& Describe<KxCBrkParam>()
{
    using T = KxCBrkParam;
    // Inherit comes first, so Enabled heads the list; only Dist_Ratio and Line_Thick get Within,
    // with the bounds their setters clamp to.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCBrkParam")
        .Inherit<KxCFilterParam>()
        .Value("Mag_Ratio", &T::Mag_Ratio, &T::set_Mag_Ratio)
        .Value("Smpl_Ratio", &T::Smpl_Ratio, &T::set_Smpl_Ratio)
        .Value("Lnth_Ratio", &T::Lnth_Ratio, &T::set_Lnth_Ratio)
        .Value("Dist_Ratio", &T::Dist_Ratio, &T::set_Dist_Ratio).Within(KxCBrkParam::Dist_Ratio_Bounds)
        .Value("Area_Ratio", &T::Area_Ratio, &T::set_Area_Ratio)
        .Value("Line_Thick", &T::Line_Thick, &T::set_Line_Thick).Within(KxCBrkParam::Line_Thick_Bounds)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCMultiResParam>()
{
    using T = KxCMultiResParam;
    // Cur_Ratio is hidden because the analyzers overwrite it for each layer; Perturb goes through
    // the non-const accessor, so edits change this object's own perturbation.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCMultiResParam")
        .Value("Layer", &T::Layer, &T::set_Layer).Within(KxCMultiResParam::Layer_Bounds)
        .Value("Base_Ratio", &T::Base_Ratio, &T::set_Base_Ratio).Within(KxCMultiResParam::Base_Ratio_Bounds)
        .Value("Cur_Ratio", &T::Cur_Ratio, &T::set_Cur_Ratio).Hidden()
        .Object("Perturb", &T::Perturb)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCDGFilterParam>()
{
    using T = KxCDGFilterParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDGFilterParam")
        .Inherit<KxCFilterParam>()
        .Value("Thin_Aspect", &T::Thin_Aspect, &T::set_Thin_Aspect)
        .Value("Thin_Ratio", &T::Thin_Ratio, &T::set_Thin_Ratio)
        .Value("Area_Ratio", &T::Area_Ratio, &T::set_Area_Ratio)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCDecalGParam>()
{
    using T = KxCDecalGParam;
    // Bdry_Ratio has no Within and its setter no clamp, so any number that parses is stored as
    // given.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalGParam")
        .Value("Gen_Texture", &T::Gen_Texture, &T::set_Gen_Texture)
        .Value("Close_Seams", &T::Close_Seams, &T::set_Close_Seams)
        .Value("Bdry_Ratio", &T::Bdry_Ratio, &T::set_Bdry_Ratio)
        .Object("Breaker", &T::Breaker)
        .Object("Multi_Resolution", &T::Multi_Resolution)
        .Object("Filter", &T::Filter)
        .Object("Perturb", &T::Perturb)
        .Build();
    return desc;
}

} // namespace OrvaneImage
