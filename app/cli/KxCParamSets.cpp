/*
 * Gathers the command line's parameter sets into one path tree and applies a difficulty, the
 * composition or a --set assignment to them.
 */
#include "KxCParamSets.h"

#include "params/KxParamMapping.h"

namespace KxCli {

using namespace OrvaneImage;

KxCPropTree KxCParamSets::Tree()
{
    KxCPropTree tree;
    Add_Param_Roots(tree, {&MeshParam, &AppParam, &MeshProp, &AppProp, &AnimeProp, &IOProp, &AIOProp, &OIParam, &OVParam});
    return tree;
}

void Apply_Difficulty(KxCParamSets& sets, KxEnumDifficulty difficulty, bool classic)
{
    // The composition is set before the difficulty on both summary sets, and only then is the
    // still-image set pushed into the detailed ones.
    sets.OIParam.set_Classic(classic);
    sets.OVParam.set_Classic(classic);
    sets.OIParam.set_Difficulty(difficulty);
    sets.OVParam.set_Difficulty(difficulty);
    Param_Sys2App(sets.OIParam, sets.MeshParam, sets.AppParam, sets.AppProp);
}

std::string Apply_Assignment(KxCPropTree& tree, const std::string& assignment)
{
    const std::string named = "--set '" + assignment + "': ";
    // Split at the first '=', so a value may itself hold '='; a missing or leading '=' is refused.
    const auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) return named + "expected PATH=VALUE";
    const KxCPropResult r = tree.Set(assignment.substr(0, eq), assignment.substr(eq + 1));
    return r ? std::string() : named + r.Error;
}

} // namespace KxCli
