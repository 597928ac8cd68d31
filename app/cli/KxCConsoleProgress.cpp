/*
 * Draws a single-line progress bar and routes log lines around it. One mutex guards every setting
 * and the bar's state, so callers on several threads do not interleave output. ProgressBar_Init,
 * ProgressBar_Update and Log_Line draw through Draw, which runs with that mutex already held.
 */
#include "KxCConsoleProgress.h"

#include <algorithm>
#include <iomanip>

namespace KxCli {

void KxCConsoleProgress::set_Verbose(bool verbose)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Verbose = verbose;
}

void KxCConsoleProgress::set_Steps(bool steps)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Steps = steps;
}

void KxCConsoleProgress::step(const std::string& name, int index, int count)
{
    bool shown = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The flag is read and the lock released before drawing, since ProgressBar_Init and
        // ProgressBar_Update lock the same non-recursive mutex again.
        shown = m_Steps;
    }
    if (!shown) return;
    if (index == 0) ProgressBar_Init(name + "...", 0, count, 0);
    else ProgressBar_Update(name + "...", index);
}

void KxCConsoleProgress::ProgressBar_Init(const std::string& text, int min, int max, int value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Min = min;
    m_Max = max;
    m_Text = text;
    m_Value = value;
    Draw();
}

void KxCConsoleProgress::ProgressBar_Update(const std::string& text, int value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Text = text;
    m_Value = value;
    Draw();
}

void KxCConsoleProgress::Log_Line(orvane::LogKind kind, const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (kind != orvane::LogKind::Warning && !m_Verbose) return;
    const bool open = m_Open;
    // On a terminal the open bar line is erased in place; elsewhere it is ended so the log line
    // starts on a fresh line.
    if (open) m_Bar << (m_Terminal ? "\r\x1b[K" : "\n") << std::flush;
    m_Open = false;
    std::ostream& to = kind == orvane::LogKind::Timing ? m_Out : m_Bar;
    to << line << std::endl;
    if (open && m_Terminal) Draw();
}

void KxCConsoleProgress::Draw()
{
    const int span = m_Max - m_Min;
    // An empty or inverted range counts as finished; 5 of 0 .. 10 at width 30 fills 15 marks and
    // shows 50%.
    const double done = span > 0 ? std::clamp(static_cast<double>(m_Value - m_Min) / span, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(done * m_Width + 0.5);
    m_Bar << '\r' << m_Text << " [" << std::string(filled, '#') << std::string(m_Width - filled, '.') << "] "
          << std::setw(3) << static_cast<int>(done * 100 + 0.5) << '%';
    // A shorter text than the last leaves none of it behind.
    if (m_Terminal) m_Bar << "\x1b[K";
    // Reaching the maximum ends the line, so later output starts below the finished bar.
    m_Open = m_Value < m_Max;
    if (!m_Open) m_Bar << '\n';
    m_Bar.flush();
}

} // namespace KxCli
