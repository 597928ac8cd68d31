/*
 * Sums named wall, thread-processor and process-processor times into one map guarded by one lock.
 * A scope reads all three clocks when it is made and again when it ends, then adds the differences
 * under the name.
 */
#include "util/KxCostMeter.h"

#include <time.h>

#include <mutex>

namespace KxUtils {

namespace {

std::mutex g_Lock;
std::map<std::string, KxCCost> g_Costs;

double Clock_Ms(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    // For example, 2 s and 500,000 ns give 2000.5 ms.
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

} // namespace

double Thread_Cpu_Ms() { return Clock_Ms(CLOCK_THREAD_CPUTIME_ID); }
double Process_Cpu_Ms() { return Clock_Ms(CLOCK_PROCESS_CPUTIME_ID); }
double Wall_Ms() { return Clock_Ms(CLOCK_MONOTONIC); }

KxCCostScope::KxCCostScope(const char* name)
    : m_Name(name), m_Wall0(Wall_Ms()), m_Cpu0(Thread_Cpu_Ms()), m_All0(Process_Cpu_Ms())
{
}

KxCCostScope::~KxCCostScope()
{
    // The differences are taken before locking, so time spent waiting for the lock is not counted.
    const double wall = Wall_Ms() - m_Wall0, cpu = Thread_Cpu_Ms() - m_Cpu0, all = Process_Cpu_Ms() - m_All0;
    const std::lock_guard<std::mutex> hold(g_Lock);
    // A new name gets a zeroed entry here.
    KxCCost& c = g_Costs[m_Name];
    c.Wall_Ms += wall;
    c.Cpu_Ms += cpu;
    c.All_Cpu_Ms += all;
    ++c.Count;
}

std::map<std::string, KxCCost> Costs()
{
    const std::lock_guard<std::mutex> hold(g_Lock);
    // The map is returned as a copy, so callers read it without the lock.
    return g_Costs;
}

void Clear_Costs()
{
    const std::lock_guard<std::mutex> hold(g_Lock);
    g_Costs.clear();
}

} // namespace KxUtils
