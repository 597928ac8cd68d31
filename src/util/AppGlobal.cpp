#include "util/AppGlobal.h"

#include "util/KxRandom.h"

KxCProgressSink* AppGlobal::g_Form = nullptr;
KxCMessageSink* AppGlobal::g_Message = nullptr;
KxCLogSink* AppGlobal::g_Log = nullptr;
bool AppGlobal::g_Fix_Rand = true;
unsigned int AppGlobal::g_Seed = 1024;

void AppGlobal::Reseed()
{
    if (g_Fix_Rand) KxUtils::SRand(g_Seed);
}
