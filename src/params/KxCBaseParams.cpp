/*
 * Defines the descriptors of the three small parameter classes. Each is built on the first call
 * into a function-local static and returned by reference, so every caller shares one descriptor.
 * The light is shown as hidden, read-only text of its direction, not as an editable value.
 */
#include "params/KxCBaseParams.h"

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"
#include "params/KxParamText.h"

namespace OrvaneImage {

namespace {
// The light is no editable value; its viewing direction identifies it.
std::string Light_Text(const KxCLightParam& p)
{
    // Three components in x, y, z order, joined by commas without spaces, each in the form
    // Format_Number gives.
    const KxUtils::Vec3d& v = p.Light().Light_Vec();
    return Format_Number(v[0]) + "," + Format_Number(v[1]) + "," + Format_Number(v[2]);
}
} // namespace

template <>
const KxCClassDesc& Describe<KxCXFormParam>()
{
    using T = KxCXFormParam;
    // Move_Factor is refused outside the same bounds its setter clamps to, so bad text fails
    // before the setter runs.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCXFormParam")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Value("Rotate_Factor", &T::Rotate_Factor, &T::set_Rotate_Factor)
        .Value("Move_Factor", &T::Move_Factor, &T::set_Move_Factor).Within(KxCXFormParam::Move_Factor_Bounds)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCFilterParam>()
{
    using T = KxCFilterParam;
    // KxCBrkParam and KxCDGFilterParam copy this list through Inherit, so a property added here
    // appears in both.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCFilterParam")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCLightParam>()
{
    using T = KxCLightParam;
    // With only a getter, the builder marks Light read-only; Shown_As replaces the type name the
    // text value would report.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCLightParam")
        .Value("Light", &Light_Text).Hidden().Shown_As("KxCLight")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Build();
    return desc;
}

} // namespace OrvaneImage
