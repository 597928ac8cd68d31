#pragma once
// The words a front end shows for a parameter or property: a plain label in
// place of its code name and a sentence on what the value does. The class
// descriptors take them from here by class and property name; a property of a
// base class may be worded anew for a class that inherits it.
#include <string_view>

namespace OrvaneImage {

/// A property's label ("Splat size") and help ("The radius of a splat ...").
struct KxCPropText {
    const char* Label;
    const char* Help;
};

/// The words for property prop of the class named cls (its C++ name), or null when there are none.
const KxCPropText* Find_Prop_Text(std::string_view cls, std::string_view prop);

} // namespace OrvaneImage
