#pragma once
// What a step waits on, from the cost meter (util/KxCostMeter.h): the wall and the processor
// time of each named cost of a run, and the processor time of the main thread and of the whole
// process (Mesa's drawing threads included) against the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

#include "util/KxCostMeter.h"

namespace orvane_bench {

/// Sums over runs, by counter name.
using KxCCostSums = std::map<std::string, double>;

/// The time of a span of work: wall, the main thread's processor time and the process's.
class KxCSpan {
public:
    KxCSpan()
        : m_Wall(KxUtils::Wall_Ms()), m_Main(KxUtils::Thread_Cpu_Ms()), m_All(KxUtils::Process_Cpu_Ms())
    {
    }
    /// Adds the span so far to sums under prefix: wall_ms, main_cpu_ms (the calling thread),
    /// all_cpu_ms (every thread).
    void Add_To(KxCCostSums& sums, const std::string& prefix) const
    {
        sums[prefix + "wall_ms"] += KxUtils::Wall_Ms() - m_Wall;
        sums[prefix + "main_cpu_ms"] += KxUtils::Thread_Cpu_Ms() - m_Main;
        sums[prefix + "all_cpu_ms"] += KxUtils::Process_Cpu_Ms() - m_All;
    }

private:
    double m_Wall, m_Main, m_All;
};

/// Adds the cost meter's sums to sums, each cost as "c_NAME_ms" (wall), "c_NAME_cpu_ms" (the
/// processor time of the threads that ran it) and "c_NAME_all_ms" (the whole process's
/// meanwhile), and clears the meter.
inline void Take_Costs(KxCCostSums& sums, const std::string& prefix = "c_")
{
    for (const auto& [name, cost] : KxUtils::Costs()) {
        std::string key = prefix + name;
        std::replace(key.begin(), key.end(), ' ', '_');
        sums[key + "_ms"] += cost.Wall_Ms;
        sums[key + "_cpu_ms"] += cost.Cpu_Ms;
        sums[key + "_all_ms"] += cost.All_Cpu_Ms;
    }
    KxUtils::Clear_Costs();
}

/// Reports every sum divided by n as a counter.
inline void Report_Sums(benchmark::State& state, const KxCCostSums& sums, double n)
{
    for (const auto& [name, v] : sums) state.counters[name] = v / n;
}

} // namespace orvane_bench
