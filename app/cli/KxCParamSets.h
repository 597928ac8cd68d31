#pragma once
// The command line's own parameter sets: one of each family, as a freshly
// loaded still model has them, walkable by dotted path.
#include <string>

#include "params/KxParamRoots.h"

namespace KxCli {

struct KxCParamSets {
    OrvaneImage::KxCMeshParam MeshParam;
    OrvaneImage::KxCAppParam AppParam;
    OrvaneImage::KxCMeshProp MeshProp;
    OrvaneImage::KxCAppProp AppProp;
    OrvaneImage::KxCAnimeProp AnimeProp;
    OrvaneImage::KxCIOProp IOProp;
    OrvaneImage::KxCAIOProp AIOProp;
    OrvaneImage::KxCOIParam OIParam;
    OrvaneImage::KxCOVParam OVParam;

    /// Every set under its root name (MeshParam, AppParam, ..., OIParam, OVParam).
    OrvaneImage::KxCPropTree Tree();
};

/// Applies the composition (classic or quilted) and a difficulty to both summary sets and
/// pushes the still-image set into the detailed parameters, as activating a still model does.
void Apply_Difficulty(KxCParamSets& sets, OrvaneImage::KxEnumDifficulty difficulty, bool classic);

/// Applies one --set assignment "PATH=VALUE"; "" on success, else the usage
/// message, which quotes the assignment.
std::string Apply_Assignment(OrvaneImage::KxCPropTree& tree, const std::string& assignment);

} // namespace KxCli
