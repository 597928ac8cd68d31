/*
 * Steps the context's 32-bit linear congruential state and returns its bits 16 to 30; SRand
 * overwrites that state.
 */
#include "util/KxRandom.h"

#include "util/KxCContextState.h"

namespace KxUtils {

int Rand()
{
    std::uint32_t& state = KxCContextState::Current().Random;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void SRand(unsigned int seed) { KxCContextState::Current().Random = seed; }

} // namespace KxUtils
