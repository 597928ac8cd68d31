/*
 * Plays an orvane::Video frame by frame and collects each frame's time, failure, written flag and
 * carried-over share. Along the way it can write the frames into a movie and score them with the
 * camouflage meter. Open_Movie, when called before Play, creates the movie that Step adds recorded
 * frames to. Play steps through every frame while the console bar shows the rate and the time
 * left. Finish then closes the movie, prints the summary and the meter's results, and tells
 * whether the whole run succeeded.
 */
#include "KxCVideoRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numeric>


#include "KxCCommand.h"
#include "KxCConsoleProgress.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

/// The numbers joined by ", ".
std::string List(const std::vector<int>& numbers)
{
    std::vector<std::string> words;
    for (int n : numbers) words.push_back(std::to_string(n));
    // Both separators are ", ", so every pair of numbers is divided the same way.
    return Join(words, ", ", ", ");
}

std::string Seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

} // namespace

KxCVideoRun::KxCVideoRun(orvane::Video& video, KxCVideoRunOptions options)
    : m_Video(video), m_Options(std::move(options))
{
}

orvane::Status KxCVideoRun::Open_Movie(int width, int height)
{
    // No movie name means no movie: mp_Movie stays empty and every movie step is skipped.
    if (m_Options.Movie.empty()) return {};
    mp_Movie = std::make_unique<orvane::Movie>();
    return mp_Movie->open(m_Options.Movie, width, height, m_Options.Fps, m_Options.Loop);
}

void KxCVideoRun::Play()
{
    const int count = m_Video.count();
    // The bar starts at 0 of count before the first frame is made.
    Show_Progress(0, count);
    for (int i = 0; i < count; ++i) Step(i, count);
}

void KxCVideoRun::Step(int index, int count)
{
    const orvane::Frame frame = m_Video.next();
    // Every frame's time is kept, failed or not, so m_Seconds' size is the number of frames
    // attempted.
    m_Seconds.push_back(frame.seconds);
    if (!frame.status) {
        m_Failed.push_back(frame.index);
        m_Last.reset(); // the next frame's change is not to this one
    }
    if (frame.recorded) {
        m_Written.push_back(frame.index);
        // A movie that failed once is given up; the frames' own files go on.
        if (mp_Movie && m_Movie_Error.empty())
            if (const orvane::Status added = mp_Movie->add(frame.image); !added) m_Movie_Error = added.reason();
    }
    // NaN marks a frame without a carried-over share; such frames are left out of the mean.
    if (!std::isnan(frame.carried)) m_Carried.push_back(frame.carried);
    // Only frames that succeeded are scored.
    if (frame.status && m_Options.Score) Score_Frame(frame);
    Show_Progress(index + 1, count);
}

// The meter's report on the frame just made; its line goes out with the frame's timings.
void KxCVideoRun::Score_Frame(const orvane::Frame& frame)
{
    if (!frame.report.status) {
        // A frame the meter could not score is reported and left out of the series, and the next
        // frame's change is not measured across it.
        Report("video", "frame " + std::to_string(frame.index) + " not scored: " + frame.report.status.reason(),
               Exit_Failure);
        m_Last.reset();
        return;
    }
    orvane::FrameReport scored;
    scored.frame = frame.index;
    scored.report = frame.report;
    // The change from the frame before, when that one was measured too.
    if (m_Last) scored.has_change = orvane::change(*m_Last, frame, scored.change).ok();
    m_Last = frame;
    // With --json - the standard output is kept for the JSON alone, so the per-frame lines are not
    // printed.
    if (m_Options.Json != "-") std::cout << "Frame " << frame.index << ": " << orvane::meter_frame_line(scored) << std::endl;
    m_Scores.push_back(std::move(scored));
}

// The meter's means, and its JSON; false when the JSON file was not written.
bool KxCVideoRun::Finish_Scores()
{
    if (!m_Options.Score) return true;
    if (m_Options.Json == "-") {
        std::cout << orvane::meter_series_json(m_Scores) << std::flush;
        return true;
    }
    std::cout << "Camouflage meter, " << orvane::meter_mean_line(m_Scores) << std::endl;
    if (m_Options.Json.empty()) return true;
    // A failed write is reported and makes Finish return false.
    const orvane::Status written = orvane::write_text_file(m_Options.Json, orvane::meter_series_json(m_Scores));
    if (written) return true;
    Report("video", written.reason(), Exit_Failure);
    return false;
}

void KxCVideoRun::Show_Progress(int done, int count)
{
    const double spent = std::accumulate(m_Seconds.begin(), m_Seconds.end(), 0.0);
    const double rate = spent > 0 ? done / spent : 0.0;
    // The time left assumes the remaining frames take the mean time so far: 4 of 10 done in 8 s
    // gives 0.5 frames/s and ceil(2 × 6) = 12 s left.
    const int left = done > 0 ? static_cast<int>(std::ceil(spent / done * (count - done))) : 0;
    // The done count is padded to the width of count, so the text keeps its length as the count
    // grows.
    const int digits = static_cast<int>(std::to_string(count).size());
    char text[128];
    std::snprintf(text, sizeof text, "Frame %*d/%d %6.1f frames/s %5d s left", digits, done, count, rate, left);
    if (done == 0) Console()->ProgressBar_Init(text, 0, count, 0);
    else Console()->ProgressBar_Update(text, done);
}

bool KxCVideoRun::Finish()
{
    // Closing is skipped when adding a frame already failed; a failed close is kept as the movie's
    // error like a failed add.
    if (mp_Movie && m_Movie_Error.empty())
        if (const orvane::Status closed = mp_Movie->close(); !closed) m_Movie_Error = closed.reason();
    if (!m_Video.skipped_keyframes().empty())
        Console()->Log_Line(orvane::LogKind::Warning, "Skipped keyframes: " + Join(m_Video.skipped_keyframes(), ", ", ", "));
    std::cout << Summary() << std::endl;
    if (!m_Movie_Error.empty()) Report("video", "the movie was not written: " + m_Movie_Error, Exit_Failure);
    const bool scored = Finish_Scores();
    const int count = static_cast<int>(m_Seconds.size());
    // True only when no frame failed, every attempted frame was written, any movie was written and
    // any asked-for JSON was written.
    return m_Failed.empty() && static_cast<int>(m_Written.size()) == count && m_Movie_Error.empty() && scored;
}

// "Frames written: 3 of 3, failed: none; frame time mean 1.10 s, worst 1.90 s; splats carried
// over from the previous frame 84 % (mean); wrote c.mp4 (3 frames at 12 frames/s)".
std::string KxCVideoRun::Summary() const
{
    const int count = static_cast<int>(m_Seconds.size());
    std::string line = "Frames written: " + std::to_string(m_Written.size()) + " of " + std::to_string(count) +
                       ", failed: " + (m_Failed.empty() ? "none" : List(m_Failed));
    // Timings appear only after at least one frame, so max_element never sees an empty list.
    if (count > 0)
        line += "; frame time mean " + Seconds(std::accumulate(m_Seconds.begin(), m_Seconds.end(), 0.0) / count) +
                ", worst " + Seconds(*std::max_element(m_Seconds.begin(), m_Seconds.end()));
    // The carried shares are averaged and shown as a rounded percent: 0.8 and 0.88 give 84 %.
    if (!m_Carried.empty())
        line += "; splats carried over from the previous frame " +
                std::to_string(std::lround(100 * std::accumulate(m_Carried.begin(), m_Carried.end(), 0.0) /
                                           static_cast<double>(m_Carried.size()))) +
                " % (mean)";
    // The movie is named only when it was written without error.
    if (mp_Movie && m_Movie_Error.empty())
        line += "; wrote " + m_Options.Movie + " (" + std::to_string(mp_Movie->frames()) + " frames at " +
                std::to_string(m_Options.Fps) + " frames/s)";
    return line;
}

} // namespace KxCli
