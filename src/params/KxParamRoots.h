#pragma once
// The nine parameter and property sets of a still model under the root names
// that dotted paths start with ("MeshParam.Sample.Importance.Density").
#include "params/KxCAppParam.h"
#include "params/KxCAppProp.h"
#include "params/KxCMeshParam.h"
#include "params/KxCMeshProp.h"
#include "params/KxCPropTable.h"
#include "params/KxCSummaryParams.h"

namespace OrvaneImage {

/// The sets to register, in listing order. A null one is left out: a front end
/// that has no loaded model yet has only its own load options and summary sets.
struct KxCParamRoots {
    KxCMeshParam* MeshParam = nullptr;
    KxCAppParam* AppParam = nullptr;
    KxCMeshProp* MeshProp = nullptr;
    KxCAppProp* AppProp = nullptr;
    KxCAnimeProp* AnimeProp = nullptr;
    KxCIOProp* IOProp = nullptr;
    KxCAIOProp* AIOProp = nullptr;
    KxCOIParam* OIParam = nullptr;
    KxCOVParam* OVParam = nullptr;
};

/// Adds each set of roots to tree under its root name (the member's name).
void Add_Param_Roots(KxCPropTree& tree, const KxCParamRoots& roots);

} // namespace OrvaneImage
