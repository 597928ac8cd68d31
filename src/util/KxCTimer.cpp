/*
 * Keeps named millisecond stopwatches in parallel vectors indexed by label order. Find looks up a
 * label's index and remembers the last match, so calls that repeat a label skip the search. Start
 * adds unknown labels, End stores the elapsed time, and Show or ShowAll log it as seconds.
 */
#include "util/KxCTimer.h"

#include <chrono>
#include <sstream>

#include "util/KxDebug.h"

namespace KxUtils {

std::uint32_t KxCTimer::System_Ticks()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Truncating to 32 bits wraps about every 49.7 days, while the unsigned subtraction in End
    // stays right across one wrap. For example, a start of 4294967000 and a now of 300 give 596.
    return static_cast<std::uint32_t>(ms);
}

// A null clock brings back the system's ticks.
void KxCTimer::set_Clock(Clock clock) { m_Clock = clock ? clock : &System_Ticks; }

int KxCTimer::Find(const std::string& label)
{
    if (label == m_LastLabel) return m_LastIndex;
    for (std::size_t i = 0; i < m_Labels.size(); ++i) {
        if (m_Labels[i] == label) {
            m_LastLabel = label;
            m_LastIndex = static_cast<int>(i);
            return m_LastIndex;
        }
    }
    return -1;
}

void KxCTimer::Add(const std::string& label)
{
    if (Find(label) != -1) return;
    m_Labels.push_back(label);
    m_Started.push_back(0);
    m_Elapsed.push_back(0);
    m_LastLabel = label;
    m_LastIndex = static_cast<int>(m_Labels.size()) - 1;
}

void KxCTimer::Start(const std::string& label)
{
    int i = Find(label);
    if (i == -1) {
        Add(label);
        // Add appends the new label, so its index is the last one.
        i = static_cast<int>(m_Labels.size()) - 1;
    }
    m_Started[i] = m_Clock();
}

void KxCTimer::End(const std::string& label)
{
    const int i = Find(label);
    if (i == -1) {
        // An unknown label stores nothing.
        Log_Line(KxEnumLog::Diagnostic, "KxCTimer::End : no label found");
        return;
    }
    m_Elapsed[i] = m_Clock() - m_Started[i];
}

void KxCTimer::Print(int index) const
{
    std::ostringstream line;
    // Milliseconds become seconds: 1500 prints as 1.5.
    line << m_Labels[index] << " Timing : " << m_Elapsed[index] * 0.001;
    Log_Line(KxEnumLog::Timing, line.str());
}

void KxCTimer::Show(const std::string& label)
{
    const int i = Find(label);
    if (i == -1) {
        Log_Line(KxEnumLog::Diagnostic, "KxCTimer::ShowTime : no label found");
        return;
    }
    Print(i);
}

void KxCTimer::ShowAll()
{
    for (std::size_t i = 0; i < m_Labels.size(); ++i) Print(static_cast<int>(i));
}

void KxCTimer::Clear()
{
    m_Labels.clear();
    m_Elapsed.clear();
    m_Started.clear();
    m_LastLabel.clear();
    m_LastIndex = -1;
}

std::uint32_t KxCTimer::Elapsed(const std::string& label)
{
    const int i = Find(label);
    // Unknown labels read as 0 rather than failing.
    return i == -1 ? 0 : m_Elapsed[i];
}

} // namespace KxUtils
