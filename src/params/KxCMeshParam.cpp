/*
 * Builds, once per process, the descriptor of the mesh parameters: three nested objects, Sample,
 * Decal and DecalGrid, each in a category of its own.
 */
#include "params/KxCMeshParam.h"

#include "params/KxCClassBuilder.h"

namespace OrvaneImage {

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

} // namespace OrvaneImage
