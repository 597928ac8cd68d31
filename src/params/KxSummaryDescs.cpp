// Descriptors of the user-facing summary sets.
#include "params/KxCClassBuilder.h"
#include "params/KxCSummaryParams.h"

namespace OrvaneImage {

// Describe for KxCOIBrkParam builds a nested descriptor that takes the properties of
// KxCFilterParam through Inherit and adds Degree with its getter and setter.
template <>
const KxCClassDesc& Describe<KxCOIBrkParam>()
{
    using T = KxCOIBrkParam;
    // As a function-local static, the descriptor is built only on the first call, and the
    // reference returned stays valid for all later calls.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCOIBrkParam")
        .Inherit<KxCFilterParam>()
        .Value("Degree", &T::Degree, &T::set_Degree)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCOIParam>()
{
    using T = KxCOIParam;
    // Each property falls under the Category named before it; the four perturbations are nested
    // objects added with Object, so they have no setter.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCOIParam")
        .Category("Render").Value("Render_Mode", &T::Render_Mode, &T::set_Render_Mode)
        .Category("Sampling")
        .Value("Density", &T::Density, &T::set_Density)
        .Value("Splat_Size", &T::Splat_Size, &T::set_Splat_Size)
        .Category("Perturbation")
        .Object("Silhouette_Break", &T::Silhouette_Break)
        .Object("Silhouette_Perturb", &T::Silhouette_Perturb)
        .Object("Splat_Perturb", &T::Splat_Perturb)
        .Object("Stamp_Perturb", &T::Stamp_Perturb)
        .Category("Difficulty").Value("Difficulty", &T::Difficulty, &T::set_Difficulty)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCOVParam>()
{
    using T = KxCOVParam;
    // The same layout as KxCOIParam's descriptor, but without the two silhouette perturbations.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCOVParam")
        .Category("Render").Value("Render_Mode", &T::Render_Mode, &T::set_Render_Mode)
        .Category("Sampling")
        .Value("Density", &T::Density, &T::set_Density)
        .Value("Splat_Size", &T::Splat_Size, &T::set_Splat_Size)
        .Category("Perturbation")
        .Object("Splat_Perturb", &T::Splat_Perturb)
        .Object("Stamp_Perturb", &T::Stamp_Perturb)
        .Category("Difficulty").Value("Difficulty", &T::Difficulty, &T::set_Difficulty)
        .Build();
    // Every caller gets a reference to this one static descriptor.
    return desc;
}

} // namespace OrvaneImage
