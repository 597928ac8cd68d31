#pragma once
// Where the time of a run goes: named costs, each the wall time and the processor time of the
// calling thread summed over the scopes that carry its name. The benchmarks read them to say
// what a step waits on: the GL (wall time well above the thread's own), read-back, texture
// uploads, or one busy core. A scope costs two reads of each clock; costs from several threads
// add up under a lock.
#include <map>
#include <string>

namespace KxUtils {

/// The sums of one name.
struct KxCCost {
    double Wall_Ms = 0.0; ///< wall-clock milliseconds inside the scopes
    double Cpu_Ms = 0.0;  ///< processor milliseconds of the thread that ran each scope
    double All_Cpu_Ms = 0.0; ///< processor milliseconds of the whole process meanwhile (every thread)
    long Count = 0;       ///< scopes that ended
};

/// Adds its lifetime to the cost of a name.
class KxCCostScope {
public:
    /// name must outlive the scope (a string literal).
    explicit KxCCostScope(const char* name);
    ~KxCCostScope();
    KxCCostScope(const KxCCostScope&) = delete;
    KxCCostScope& operator=(const KxCCostScope&) = delete;

private:
    const char* m_Name;
    double m_Wall0, m_Cpu0, m_All0;
};

/// Every cost summed since the last Clear_Costs, by name.
std::map<std::string, KxCCost> Costs();
/// Forgets every cost.
void Clear_Costs();

/// Processor milliseconds the calling thread has used.
double Thread_Cpu_Ms();
/// Processor milliseconds every thread of the process has used (the GL's workers included).
double Process_Cpu_Ms();
/// Milliseconds of a monotonic wall clock.
double Wall_Ms();

} // namespace KxUtils
