/*
 * Builds the descriptors of the mesh display properties: four nested classes of plain values, each
 * passed with getter and setter, and the top-level KxCMeshProp that holds them as objects. Each
 * descriptor is a function-local static, so it is built on the first Describe call and the same
 * object is returned afterwards. The names given to Value and Object are the path segments
 * KxCPropTree resolves, in the order listed here.
 */
#include "params/KxCMeshProp.h"

#include "params/KxCClassBuilder.h"

namespace OrvaneImage {

template <>
const KxCClassDesc& Describe<KxCRenderColorProp>()
{
    using T = KxCRenderColorProp;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCRenderColorProp")
        .Value("Line_Color", &T::Line_Color, &T::set_Line_Color)
        .Value("Point_Color", &T::Point_Color, &T::set_Point_Color)
        .Value("Mesh_Color", &T::Mesh_Color, &T::set_Mesh_Color)
        .Value("Alpha", &T::Alpha, &T::set_Alpha)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCRenderModeProp>()
{
    using T = KxCRenderModeProp;
    // Render_Mode names both this class's enum value and the object holding it in KxCMeshProp, so
    // the path to the value ends in Render_Mode.Render_Mode.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCRenderModeProp")
        .Value("Line_Width", &T::Line_Width, &T::set_Line_Width)
        .Value("Point_Size", &T::Point_Size, &T::set_Point_Size)
        .Value("AABB", &T::AABB, &T::set_AABB)
        .Value("Light", &T::Light, &T::set_Light)
        .Value("Ring_Vertex", &T::Ring_Vertex, &T::set_Ring_Vertex)
        .Value("Ring_Face", &T::Ring_Face, &T::set_Ring_Face)
        .Value("Ring_Edge", &T::Ring_Edge, &T::set_Ring_Edge)
        .Value("Render_Mode", &T::Render_Mode, &T::set_Render_Mode)
        .Value("VtxColor_Mode", &T::VtxColor_Mode, &T::set_VtxColor_Mode)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCSampleMaskProp>()
{
    using T = KxCSampleMaskProp;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSampleMaskProp")
        .Value("Mask", &T::Mask, &T::set_Mask)
        .Value("Rectangle", &T::Rectangle, &T::set_Rectangle)
        .Value("Contour", &T::Contour, &T::set_Contour)
        .Value("Break", &T::Break, &T::set_Break)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCDecalCntrProp>()
{
    using T = KxCDecalCntrProp;
    // Rectangle also appears in KxCSampleMaskProp; a name need be unique only within one class,
    // since Find searches a single descriptor.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCDecalCntrProp")
        .Value("Decal", &T::Decal, &T::set_Decal)
        .Value("Point2D", &T::Point2D, &T::set_Point2D)
        .Value("Point3D", &T::Point3D, &T::set_Point3D)
        .Value("Rectangle", &T::Rectangle, &T::set_Rectangle)
        .Value("Boundary", &T::Boundary, &T::set_Boundary)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCMeshProp>()
{
    using T = KxCMeshProp;
    // Name, File and the three counts are passed without their setters even though the class has
    // them; Select_Mode is the one top-level value given a setter.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCMeshProp")
        .Category("Mesh Info")
        .Value("Name", &T::Name)
        .Value("File", &T::File)
        .Value("Edge_Number", &T::Edge_Number)
        .Value("Vertex_Number", &T::Vertex_Number)
        .Value("Face_Number", &T::Face_Number)
        .Category("Render Options")
        .Object("Render_Color", &T::Render_Color)
        .Object("Render_Mode", &T::Render_Mode)
        .Category("Select Options").Value("Select_Mode", &T::Select_Mode, &T::set_Select_Mode)
        .Category("Sample Mask").Object("Sample_Mask", &T::Sample_Mask)
        .Category("Container - Decal").Object("Decal_Cntr", &T::Decal_Cntr)
        .Category("Container - Decal Grid").Object("DecalGrid_Cntr", &T::DecalGrid_Cntr)
        .Category("Container - Window Grid").Object("WindowGrid_Cntr", &T::WindowGrid_Cntr)
        .Build();
    return desc;
}

} // namespace OrvaneImage
