#pragma once
// The command line's console: the progress bar on stderr, for long work such
// as reading keyframes or making frames, and the log lines around it; it
// listens to the library's contexts.
#include <mutex>
#include <ostream>
#include <string>

#include "orvane/orvane.h"

namespace KxCli {

/// Progress as one redrawn line on a stream: "text [#####.....]  50%"; the line ends when the
/// value reaches the maximum. Log lines: warnings always on the bar's stream; diagnostics there
/// and step timings on out only when verbose. A line logged while the bar is drawn does not
/// run into it: on a terminal the bar is cleared and drawn again below the line, elsewhere
/// the bar's line is ended first. Callable from any thread.
class KxCConsoleProgress : public orvane::Listener {
public:
    /// The bar and the diagnostics on bar (a terminal when terminal), timings on out.
    KxCConsoleProgress(std::ostream& bar, std::ostream& out, bool terminal = false, int width = 30)
        : m_Bar(bar), m_Out(out), m_Terminal(terminal), m_Width(width)
    {
    }
    /// The bar and every log line on one stream.
    explicit KxCConsoleProgress(std::ostream& bar, int width = 30) : KxCConsoleProgress(bar, bar, false, width) {}

    /// Shows diagnostics and step timings too.
    void set_Verbose(bool verbose);
    /// Shows the five steps of a generation on the bar.
    void set_Steps(bool steps);

    void ProgressBar_Init(const std::string& text, int min, int max, int value);
    void ProgressBar_Update(const std::string& text, int value);
    void Log_Line(orvane::LogKind kind, const std::string& line);

    void log(orvane::LogKind kind, const std::string& line) override { Log_Line(kind, line); }
    void progress_begin(const std::string& text, int min, int max, int value) override
    {
        ProgressBar_Init(text, min, max, value);
    }
    void progress(const std::string& text, int value) override { ProgressBar_Update(text, value); }
    /// A generation's step: "Sample..." at 0 of count, and so on, when set_Steps asks for them.
    void step(const std::string& name, int index, int count) override;

private:
    void Draw();

    std::mutex m_Mutex;
    std::ostream& m_Bar;
    std::ostream& m_Out;
    bool m_Terminal;
    int m_Width;
    bool m_Verbose = false;
    bool m_Steps = false;
    int m_Min = 0;
    int m_Max = 100;
    int m_Value = 0;
    std::string m_Text;
    bool m_Open = false; // a bar is drawn on a line not yet ended
};

} // namespace KxCli
