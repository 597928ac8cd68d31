/*
 * Checks a console progress bar and log router. Each redraw starts with a carriage return and
 * shows a fixed-width bar and a right-aligned percentage, and the line ends with a newline at the
 * maximum. Updates from several threads must come out as whole redraws. Log lines are routed to
 * two streams by kind and verbosity. A line logged while the bar is up either ends the bar's line
 * (not a terminal) or clears it and redraws it (terminal).
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "KxCConsoleProgress.h"

namespace {

TEST(ConsoleProgress, RedrawsOneLineAndEndsItAtTheMaximum)
{
    std::ostringstream out;
    // Ten cells: at 2 of 0..4 the bar fills 5 of 10 cells and shows 50%.
    KxCli::KxCConsoleProgress bar(out, 10);
    bar.ProgressBar_Init("Reading keyframe files...", 0, 4, 0);
    bar.ProgressBar_Update("Reading keyframe files...", 2);
    bar.ProgressBar_Update("Read keyframe files done", 4);
    EXPECT_EQ(out.str(),
              "\rReading keyframe files... [..........]   0%"
              "\rReading keyframe files... [#####.....]  50%"
              "\rRead keyframe files done [##########] 100%\n");
}

TEST(ConsoleProgress, CallsFromManyThreadsKeepWholeLines)
{
    std::ostringstream out;
    KxCli::KxCConsoleProgress bar(out, 4);
    // Init draws once and each of the 4 x 200 updates draws once, so 1 + 800 redraws in all.
    bar.ProgressBar_Init("x", 0, 1000, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&bar] {
            for (int i = 0; i < 200; ++i) bar.ProgressBar_Update("x", i);
        });
    for (auto& w : workers) w.join();
    const std::string s = out.str();
    // Every redraw is "\rx [....]   N%": 801 of them, none interleaved.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\r'), 801);
    EXPECT_EQ(std::count(s.begin(), s.end(), '%'), 801);
}

TEST(ConsoleProgress, ShowsWarningsAlwaysAndTheRestWhenVerbose)
{
    std::ostringstream bar, out;
    // The arguments are the bar stream, the output stream, the terminal flag and the width;
    // verbose output starts off.
    KxCli::KxCConsoleProgress console(bar, out, false, 4);
    // While verbose is off, diagnostics and timings are dropped and only the warning is written,
    // to the first stream.
    console.Log_Line(orvane::LogKind::Diagnostic, "KxCAnalyzer::Sample: Empty grid container");
    console.Log_Line(orvane::LogKind::Timing, "Sample Timing : 0.017");
    console.Log_Line(orvane::LogKind::Warning, "scan.obj: 12 faces flipped");
    EXPECT_EQ(bar.str(), "scan.obj: 12 faces flipped\n");
    EXPECT_EQ(out.str(), "");
    console.set_Verbose(true);
    console.Log_Line(orvane::LogKind::Diagnostic, "KxCAnalyzer::Sample: Empty grid container");
    console.Log_Line(orvane::LogKind::Timing, "Sample Timing : 0.017");
    // With verbose on, diagnostics join warnings on the first stream while timings go to the
    // second.
    EXPECT_EQ(bar.str(), "scan.obj: 12 faces flipped\nKxCAnalyzer::Sample: Empty grid container\n");
    EXPECT_EQ(out.str(), "Sample Timing : 0.017\n");
}

TEST(ConsoleProgress, ALineLoggedDuringTheBarDoesNotRunIntoIt)
{
    // Elsewhere than on a terminal the bar's line ends first; the next update starts a new one.
    std::ostringstream file;
    KxCli::KxCConsoleProgress logged(file, file, false, 4);
    // Starting at 1 of 0..2 draws half the bar, 2 of 4 cells, 50%.
    logged.ProgressBar_Init("x", 0, 2, 1);
    logged.Log_Line(orvane::LogKind::Warning, "w");
    logged.ProgressBar_Update("x", 2);
    EXPECT_EQ(file.str(), "\rx [##..]  50%\nw\n\rx [####] 100%\n");
    // On a terminal the bar is cleared, the line written, and the bar drawn again below it.
    std::ostringstream terminal;
    KxCli::KxCConsoleProgress drawn(terminal, terminal, true, 4);
    drawn.ProgressBar_Init("x", 0, 2, 1);
    drawn.Log_Line(orvane::LogKind::Warning, "w");
    // On a terminal each draw ends with the erase-to-end code so no tail of a longer earlier line
    // is left. The log returns, erases, writes its line, then redraws the bar unchanged.
    EXPECT_EQ(terminal.str(), "\rx [##..]  50%\x1b[K\r\x1b[Kw\n\rx [##..]  50%\x1b[K");
}

} // namespace
