/*
 * Builds the descriptors of the three grid-container display classes, each once into a
 * function-local static. Boundary is hidden for the window and stamp containers. The window
 * Perturb is hidden too, because its getter always returns true and its setter drops the value.
 */
#include "params/KxCGCntrProp.h"

#include "params/KxCClassBuilder.h"

namespace OrvaneImage {

template <>
const KxCClassDesc& Describe<KxCDecalGCntrProp>()
{
    using T = KxCDecalGCntrProp;
    // Every splat-grid switch is shown and editable, including Selected, where -1 draws every
    // grid.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalGCntrProp")
        .Value("Original", &T::Original, &T::set_Original)
        .Value("Merged", &T::Merged, &T::set_Merged)
        .Value("Grid", &T::Grid, &T::set_Grid)
        .Value("Rectangle", &T::Rectangle, &T::set_Rectangle)
        .Value("Boundary", &T::Boundary, &T::set_Boundary)
        .Value("Perturb", &T::Perturb, &T::set_Perturb)
        .Value("Selected", &T::Selected, &T::set_Selected)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCWndGCntrProp>()
{
    using T = KxCWndGCntrProp;
    // The hidden Perturb still takes text: it must parse as a bool, then set_Perturb discards it.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCWndGCntrProp")
        .Value("Grid", &T::Grid, &T::set_Grid)
        .Value("Rectangle", &T::Rectangle, &T::set_Rectangle)
        .Value("Selected", &T::Selected, &T::set_Selected)
        .Value("Layer", &T::Layer, &T::set_Layer)
        .Value("Boundary", &T::Boundary, &T::set_Boundary).Hidden()
        .Value("Perturb", &T::Perturb, &T::set_Perturb).Hidden()
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCStampGCntrProp>()
{
    using T = KxCStampGCntrProp;
    // Perturb and Perturb_DG are separate switches: the first places stamps at their perturbed
    // positions, the second applies the splat-grid perturbation inside them.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCStampGCntrProp")
        .Value("Grid", &T::Grid, &T::set_Grid)
        .Value("Rectangle", &T::Rectangle, &T::set_Rectangle)
        .Value("Perturb", &T::Perturb, &T::set_Perturb)
        .Value("Selected", &T::Selected, &T::set_Selected)
        .Value("Boundary", &T::Boundary, &T::set_Boundary).Hidden()
        .Value("Layer", &T::Layer, &T::set_Layer)
        .Value("Perturb_DG", &T::Perturb_DG, &T::set_Perturb_DG)
        .Build();
    return desc;
}

} // namespace OrvaneImage
