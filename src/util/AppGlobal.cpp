/*
 * Reseeds the shared generator from g_Seed only when g_Fix_Rand holds.
 */
#include "util/AppGlobal.h"

#include "util/KxRandom.h"

void AppGlobal::Reseed()
{
    if (g_Fix_Rand) KxUtils::SRand(g_Seed);
}
