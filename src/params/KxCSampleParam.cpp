/*
 * Implements the sampling parameters' own logic and registers each class with the property system.
 * The silhouette test turns the margin in degrees into a cosine bound. The random sampler's
 * setters clamp their input and then recompute Cur_Ratio, which keeps it in step with Density and
 * Vertex_Ratio. Each Describe specialisation builds its class description once, on first call.
 */
#include "params/KxCSampleParam.h"

#include <algorithm>
#include <cmath>

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

namespace {
// Used only to turn the margin from degrees into radians for std::cos.
constexpr double kPi = 3.14159265358979323846;
}

bool KxCSilhoParam::is_Silhouette(double dot) const
{
    // Comparisons with NaN are false, so a NaN dot falls outside by itself.
    return dot >= 0.0 && dot <= std::cos((90.0 - m_Margin) * kPi / 180.0);
}

void KxCRandSParam::set_Density(int v)
{
    m_Density = Density_Bounds.Clamp(v, m_Density);
    Update_Cur_Ratio();
}

void KxCRandSParam::set_Vertex_Ratio(double v)
{
    m_Vertex_Ratio = Vertex_Ratio_Bounds.Clamp(v, m_Vertex_Ratio);
    Update_Cur_Ratio();
}

// Density is a percentage and is promoted to double, so there is no integer truncation: Density 50
// and Vertex_Ratio 0.1 give 50 × 0.1 × 0.01 = 0.05.
void KxCRandSParam::Update_Cur_Ratio() { m_Cur_Ratio = m_Density * m_Vertex_Ratio * 0.01; }

template <>
const KxCClassDesc& Describe<KxCSilhoParam>()
{
    using T = KxCSilhoParam;
    // A function-local static, so C++ initialises it once, even across threads, and later calls
    // return the same object.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSilhoParam")
        .Inherit<KxCLightParam>()
        .Value("Margin", &T::Margin, &T::set_Margin)
        .Value("Ratio", &T::Ratio, &T::set_Ratio)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCShadeParam>()
{
    using T = KxCShadeParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCShadeParam")
        .Inherit<KxCLightParam>()
        .Value("Dot_Range", &T::Dot_Range, &T::set_Dot_Range)
        .Value("Dot_Value", &T::Dot_Value, &T::set_Dot_Value)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCImptSParam>()
{
    using T = KxCImptSParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCImptSParam")
        .Value("Density", &T::Density, &T::set_Density).Within(KxCImptSParam::Density_Bounds)
        .Value("Floor", &T::Floor, &T::set_Floor).Within(KxCImptSParam::Floor_Bounds)
        .Object("Silhouette", &T::Silhouette)
        .Object("Shading", &T::Shading)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCRandSParam>()
{
    using T = KxCRandSParam;
    // Cur_Ratio is given a getter but no setter, because both input setters derive it.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCRandSParam")
        .Value("Density", &T::Density, &T::set_Density).Within(KxCRandSParam::Density_Bounds)
        // A share of the vertices: the samplers draw that many and count on no more.
        .Value("Vertex_Ratio", &T::Vertex_Ratio, &T::set_Vertex_Ratio).Within(KxCRandSParam::Vertex_Ratio_Bounds)
        .Value("Cur_Ratio", &T::Cur_Ratio)
        .Value("Radius_Ratio", &T::Radius_Ratio, &T::set_Radius_Ratio).Within(KxCRandSParam::Radius_Ratio_Bounds)
        .Value("Depth_Ratio", &T::Depth_Ratio, &T::set_Depth_Ratio)
        .Value("Ring_Size", &T::Ring_Size, &T::set_Ring_Size).Within(KxCRandSParam::Ring_Size_Bounds)
        .Value("Respace", &T::Respace, &T::set_Respace)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCSampleParam>()
{
    using T = KxCSampleParam;
    // Each Category names the group that holds the object listed after it.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSampleParam")
        .Category("Importance Map").Object("Importance", &T::Importance)
        .Category("Random Sampling").Object("Random", &T::Random)
        .Build();
    return desc;
}

} // namespace OrvaneImage
