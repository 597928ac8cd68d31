/*
 * Registers each non-null pointer of a KxCParamRoots with a property tree under its root name, in
 * member order.
 */
#include "params/KxParamRoots.h"

namespace OrvaneImage {

namespace {

template <class T>
void Add_If_Given(KxCPropTree& tree, const char* name, T* set)
{
    // A null pointer is skipped rather than added as an empty root.
    if (set) tree.Add_Root(name, *set);
}

} // namespace

void Add_Param_Roots(KxCPropTree& tree, const KxCParamRoots& roots)
{
    Add_If_Given(tree, "MeshParam", roots.MeshParam);
    Add_If_Given(tree, "AppParam", roots.AppParam);
    Add_If_Given(tree, "MeshProp", roots.MeshProp);
    Add_If_Given(tree, "AppProp", roots.AppProp);
    Add_If_Given(tree, "AnimeProp", roots.AnimeProp);
    Add_If_Given(tree, "IOProp", roots.IOProp);
    Add_If_Given(tree, "AIOProp", roots.AIOProp);
    Add_If_Given(tree, "OIParam", roots.OIParam);
    Add_If_Given(tree, "OVParam", roots.OVParam);
}

} // namespace OrvaneImage
