// Descriptors of the detailed generation parameters.
#include "params/KxCAppParam.h"
#include "params/KxCClassBuilder.h"
#include "params/KxCMeshParam.h"

namespace OrvaneImage {

namespace {
// The light is no editable value; its viewing direction identifies it.
std::string Light_Text(const KxCLightParam& p)
{
    // Light_Vec's three components are joined with commas and no blanks, so a vector (0, 0, -1)
    // gives "0,0,-1". Split_Fields splits that form back into three fields, and Numbers_Within can
    // check it.
    const KxUtils::Vec3d& v = p.Light().Light_Vec();
    return Format_Number(v[0]) + "," + Format_Number(v[1]) + "," + Format_Number(v[2]);
}
} // namespace

// Each Describe specialization keeps its descriptor in a function-local static. The builder chain
// therefore runs once, on the first call, with initialisation thread-safe under C++11 rules, and
// every later call returns a reference to that same object. The entry strings are the Prop keys of
// the KxCXFormParam rows in kTexts. Renaming one here without its row makes Find_Prop_Text return
// nullptr for the new name.
template <>
const KxCClassDesc& Describe<KxCXFormParam>()
{
    using T = KxCXFormParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCXFormParam")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Value("Rotate_Factor", &T::Rotate_Factor, &T::set_Rotate_Factor)
        .Value("Move_Factor", &T::Move_Factor, &T::set_Move_Factor)
        .Build();
    return desc;
}

// Only Enabled is listed. KxCBrkParam, KxCDGFilterParam and KxCSGFilterParam take this entry
// through Inherit<KxCFilterParam>() instead of repeating it.
template <>
const KxCClassDesc& Describe<KxCFilterParam>()
{
    using T = KxCFilterParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCFilterParam")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Build();
    return desc;
}

// The Light entry passes the free function Light_Text as its getter and no setter, and it is
// marked Hidden with the shown type name "KxCLight". Enabled is the one entry of this class given
// a setter.
template <>
const KxCClassDesc& Describe<KxCLightParam>()
{
    using T = KxCLightParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCLightParam")
        .Value("Light", &Light_Text).Hidden().Shown_As("KxCLight")
        .Value("Enabled", &T::Enabled, &T::set_Enabled)
        .Build();
    return desc;
}

// Inherit<KxCLightParam>() is called before Margin and Ratio, naming as base the descriptor that
// holds the Light and Enabled entries. KxCShadeParam does the same with Dot_Range and Dot_Value.
template <>
const KxCClassDesc& Describe<KxCSilhoParam>()
{
    using T = KxCSilhoParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSilhoParam")
        .Inherit<KxCLightParam>()
        .Value("Margin", &T::Margin, &T::set_Margin)
        .Value("Ratio", &T::Ratio, &T::set_Ratio)
        .Build();
    return desc;
}

// Same base as KxCSilhoParam, so both classes show the hidden Light entry and Enabled ahead of
// their own two values.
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

// Density is the field the still-image Param_Sys2App fills from KxCOIParam's Density, and
// Param_App2Sys reads it back. Through the Object entries of KxCMeshParam (Sample) and
// KxCSampleParam (Importance), it is the end of the path MeshParam.Sample.Importance.Density.
template <>
const KxCClassDesc& Describe<KxCImptSParam>()
{
    using T = KxCImptSParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCImptSParam")
        .Value("Density", &T::Density, &T::set_Density)
        .Object("Silhouette", &T::Silhouette)
        .Object("Shading", &T::Shading)
        .Build();
    return desc;
}

// Cur_Ratio gets a getter and no setter, unlike the other five entries. Density is the field the
// video Param_Sys2App fills from KxCOVParam's Density.
template <>
const KxCClassDesc& Describe<KxCRandSParam>()
{
    using T = KxCRandSParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCRandSParam")
        .Value("Density", &T::Density, &T::set_Density)
        .Value("Vertex_Ratio", &T::Vertex_Ratio, &T::set_Vertex_Ratio)
        .Value("Cur_Ratio", &T::Cur_Ratio)
        .Value("Radius_Ratio", &T::Radius_Ratio, &T::set_Radius_Ratio)
        .Value("Depth_Ratio", &T::Depth_Ratio, &T::set_Depth_Ratio)
        .Value("Ring_Size", &T::Ring_Size, &T::set_Ring_Size)
        .Build();
    return desc;
}

// Each Object entry follows its own Category call. Importance and Random are the two members the
// still and video mappings write their density into.
template <>
const KxCClassDesc& Describe<KxCSampleParam>()
{
    using T = KxCSampleParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSampleParam")
        .Category("Importance Map").Object("Importance", &T::Importance)
        .Category("Random Sampling").Object("Random", &T::Random)
        .Build();
    return desc;
}

// Number and Jitter_Scale are given getters only. Radius_Ratio is the value that both summary
// sets' Splat_Size is copied into. Param_App2Sys truncates it back toward zero, so 5.9 here reads
// back as Splat_Size 5.
template <>
const KxCClassDesc& Describe<KxCDecalParam>()
{
    using T = KxCDecalParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalParam")
        .Value("Number", &T::Number)
        .Category("Jitter")
        .Value("Use_Jitter", &T::Use_Jitter, &T::set_Use_Jitter)
        .Value("Jitter_Range", &T::Jitter_Range, &T::set_Jitter_Range)
        .Value("Jitter_Scale", &T::Jitter_Scale)
        .Category("Size")
        .Value("Radius_Ratio", &T::Radius_Ratio, &T::set_Radius_Ratio)
        .Value("Radius_Scale", &T::Radius_Scale, &T::set_Radius_Scale)
        .Value("Texture_Scale", &T::Texture_Scale, &T::set_Texture_Scale)
        .Value("Imptn_Range", &T::Imptn_Range, &T::set_Imptn_Range)
        .Build();
    return desc;
}

// Enabled comes through Inherit<KxCFilterParam>(). The still-image Param_Sys2App sets it true only
// when Classic and the summary's breaking are both on. It writes Lnth_Ratio from the breaking
// Degree only in classic mode, and Param_App2Sys reads both back only then.
template <>
const KxCClassDesc& Describe<KxCBrkParam>()
{
    using T = KxCBrkParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCBrkParam")
        .Inherit<KxCFilterParam>()
        .Value("Mag_Ratio", &T::Mag_Ratio, &T::set_Mag_Ratio)
        .Value("Smpl_Ratio", &T::Smpl_Ratio, &T::set_Smpl_Ratio)
        .Value("Lnth_Ratio", &T::Lnth_Ratio, &T::set_Lnth_Ratio)
        .Value("Dist_Ratio", &T::Dist_Ratio, &T::set_Dist_Ratio)
        .Value("Area_Ratio", &T::Area_Ratio, &T::set_Area_Ratio)
        .Value("Line_Thick", &T::Line_Thick, &T::set_Line_Thick)
        .Build();
    return desc;
}

// This Cur_Ratio, unlike the one in KxCRandSParam, has a setter but is marked Hidden.
template <>
const KxCClassDesc& Describe<KxCMultiResParam>()
{
    using T = KxCMultiResParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCMultiResParam")
        .Value("Layer", &T::Layer, &T::set_Layer)
        .Value("Base_Ratio", &T::Base_Ratio, &T::set_Base_Ratio)
        .Value("Cur_Ratio", &T::Cur_Ratio, &T::set_Cur_Ratio).Hidden()
        .Object("Perturb", &T::Perturb)
        .Build();
    return desc;
}

// Three ratios of its own follow the Enabled entry inherited from KxCFilterParam.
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

// Breaker is the KxCBrkParam that the still-image mapping edits. Perturb is the member it
// overwrites with the summary's Silhouette_Perturb.
template <>
const KxCClassDesc& Describe<KxCDecalGParam>()
{
    using T = KxCDecalGParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalGParam")
        .Value("Gen_Texture", &T::Gen_Texture, &T::set_Gen_Texture)
        .Value("Bdry_Ratio", &T::Bdry_Ratio, &T::set_Bdry_Ratio)
        .Object("Breaker", &T::Breaker)
        .Object("Multi_Resolution", &T::Multi_Resolution)
        .Object("Filter", &T::Filter)
        .Object("Perturb", &T::Perturb)
        .Build();
    return desc;
}

// Uses Top_Level rather than Nested because KxCParamRoots registers a KxCMeshParam under the root
// name MeshParam. Its Object entries Sample, Decal and DecalGrid are the second component of
// dotted paths from there.
template <>
const KxCClassDesc& Describe<KxCMeshParam>()
{
    using T = KxCMeshParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCMeshParam")
        .Category("Sample").Object("Sample", &T::Sample)
        .Category("Decal").Object("Decal", &T::Decal)
        .Category("Decal Grid").Object("DecalGrid", &T::DecalGrid)
        .Build();
    return desc;
}

// Distance_Ratio is the only own entry besides the Enabled inherited from KxCFilterParam.
template <>
const KxCClassDesc& Describe<KxCSGFilterParam>()
{
    using T = KxCSGFilterParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSGFilterParam")
        .Inherit<KxCFilterParam>()
        .Value("Distance_Ratio", &T::Distance_Ratio, &T::set_Distance_Ratio)
        .Build();
    return desc;
}

// Perturb_SG and Perturb_DG are the members Shared_Sys2App overwrites from the summary's
// Stamp_Perturb and Splat_Perturb. Cur_Prob has a setter but is Hidden, like KxCMultiResParam's
// Cur_Ratio.
template <>
const KxCClassDesc& Describe<KxCStampGParam>()
{
    using T = KxCStampGParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCStampGParam")
        .Value("Base_Prob", &T::Base_Prob, &T::set_Base_Prob)
        .Value("Cur_Prob", &T::Cur_Prob, &T::set_Cur_Prob).Hidden()
        .Object("Perturb_SG", &T::Perturb_SG)
        .Object("Perturb_DG", &T::Perturb_DG)
        .Object("Filter", &T::Filter)
        .Build();
    return desc;
}

// The second Top_Level set, registered as the AppParam root. StampGrid is the member whose
// Perturb_SG and Perturb_DG the summary mappings write.
template <>
const KxCClassDesc& Describe<KxCAppParam>()
{
    using T = KxCAppParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAppParam")
        .Category("Stamp Grid").Object("StampGrid", &T::StampGrid)
        .Category("Others").Value("Fix_Rand", &T::Fix_Rand, &T::set_Fix_Rand)
        .Build();
    return desc;
}

} // namespace OrvaneImage
