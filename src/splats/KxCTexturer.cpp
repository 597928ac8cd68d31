/*
 * Gives splats their texture names: the container form checks its inputs and forwards the
 * container's splats, and the random texturer draws one list index per splat.
 */
#include "splats/KxCTexturer.h"

#include <cmath>

#include "util/AppGlobal.h"
#include "util/KxDebug.h"
#include "util/KxRandom.h"
#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

bool KxCTexturer::Texture(KxCAppMesh* mesh, KxCDecalCntr* cntr, const std::vector<unsigned int>& preferred,
                          const std::vector<unsigned int>& full)
{
    if (!mesh || !cntr) {
        Throw_Debug_Msg("KxCTexturer", "Texture", "Invalid inputs");
        return false;
    }
    return Texture(mesh, cntr->Decals(), preferred, full);
}

bool KxCRandomTexturer::Texture(KxCAppMesh* mesh, std::vector<KxCDecal*>& decals,
                                const std::vector<unsigned int>& preferred, const std::vector<unsigned int>& full)
{
    if (!mesh || decals.empty() || full.empty()) {
        Throw_Debug_Msg("KxCRandomTexturer", "Texture", "Invalid inputs");
        return false;
    }
    AppGlobal::Reseed();
    // An empty preferred list falls back to the full list, which the check above keeps from being
    // empty.
    const std::vector<unsigned int>& list = preferred.empty() ? full : preferred;
    const double span = static_cast<double>(list.size() - 1);
    for (KxCDecal* d : decals) {
        // The draw comes before the null check, so a null entry still uses up one draw.
        const int r = KxUtils::Rand();
        // r is scaled onto 0 to n - 1; with three textures (span 2), r = 16384 gives
        // floor(1.00003) = 1, the middle one.
        const auto k = static_cast<std::size_t>(std::floor(r / 32767.0 * span));
        if (d) d->TextureID() = list[k];
    }
    return true;
}

} // namespace OrvaneImage
