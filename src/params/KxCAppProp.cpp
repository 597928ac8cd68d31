/*
 * Describes an item's display properties, its animation counts and the mesh and animation load
 * options to the inspector and the command line. Each description is built once, in a
 * function-local static.
 */
#include "params/KxCAppProp.h"

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

template <>
const KxCClassDesc& Describe<KxCAppProp>()
{
    using T = KxCAppProp;
    // App_Mode is given a getter only, so it is shown but cannot be edited; it is fixed when the
    // item is created.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAppProp")
        .Category("Information").Value("App_Mode", &T::App_Mode)
        .Category("Rendering")
        .Value("Orvane_Mode", &T::Orvane_Mode, &T::set_Orvane_Mode)
        .Value("See_Through", &T::See_Through, &T::set_See_Through)
        .Category("Container - Stamp Grid").Object("StampGrid_Cntr", &T::StampGrid_Cntr)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCAnimeProp>()
{
    using T = KxCAnimeProp;
    // The three counts have getters only and are information. Loop and Time_Interval can be
    // edited, and Time_Interval gets no bounds here.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAnimeProp")
        .Category("Information")
        .Value("Total_Keys", &T::Total_Keys)
        .Value("Total_Frames", &T::Total_Frames)
        .Value("Inter_Frames", &T::Inter_Frames)
        .Category("Playback")
        .Value("Loop", &T::Loop, &T::set_Loop)
        .Value("Time_Interval", &T::Time_Interval, &T::set_Time_Interval)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCIOProp>()
{
    using T = KxCIOProp;
    // None of these entries has bounds, so Working_Edge takes any value the setter receives.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCIOProp")
        .Category("Mesh I/O Options")
        .Value("Centerize", &T::Centerize, &T::set_Centerize)
        .Value("Normalize", &T::Normalize, &T::set_Normalize)
        .Value("Use_VBO", &T::Use_VBO, &T::set_Use_VBO)
        .Value("Gravity", &T::Gravity, &T::set_Gravity)
        .Value("Resolution", &T::Resolution, &T::set_Resolution)
        .Value("Working_Edge", &T::Working_Edge, &T::set_Working_Edge)
        .Value("Up_Axis", &T::Up_Axis, &T::set_Up_Axis)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCAIOProp>()
{
    using T = KxCAIOProp;
    // The animation options list all of KxCIOProp's entries before their own. Inter_Frames is
    // limited to kMax_Inter_Frames, as its setter clamps it.
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAIOProp")
        .Inherit<KxCIOProp>()
        .Category("Animation I/O options")
        .Value("Inter_Frames", &T::Inter_Frames, &T::set_Inter_Frames).Within(KxCAIOProp::Inter_Frames_Bounds)
        .Build();
    return desc;
}

} // namespace OrvaneImage
