/*
 * Records which splats are visible and measures how many of the visible ones stay visible; a null
 * splat counts as not visible.
 */
#include "splats/KxSplatCarryOver.h"

#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

std::vector<bool> Visible_Splats(KxCDecalCntr& cntr)
{
    std::vector<bool> visible;
    for (KxCDecal* d : cntr.Decals()) visible.push_back(d && d->Visible());
    return visible;
}

double Carried_Over(const std::vector<bool>& before, const std::vector<bool>& after)
{
    if (before.size() != after.size()) return -1.0;
    int shown = 0, kept = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        shown += before[i];
        kept += before[i] && after[i];
    }
    // Before 1,1,0,1 and after 1,0,1,1 give shown 3 and kept 2, so 2/3; splats that only become
    // visible do not count.
    return shown == 0 ? -1.0 : static_cast<double>(kept) / shown;
}

} // namespace OrvaneImage
