#pragma once
// One recording run of the video command: frames A ... B made and recorded
// by the library's video, fed to the movie as they are recorded, shown on a
// progress bar, and summed up at the end.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/orvane.h"

namespace KxCli {

struct KxCVideoRunOptions {
    std::string Movie;              ///< movie file ("" for none)
    int Fps = 12;
    bool Loop = false;
    bool Score = false;             ///< the frames carry the camouflage meter's reports
    std::string Json;               ///< the measures' JSON file ("-": on stdout instead of the lines)
};

class KxCVideoRun {
public:
    /// A run of the video's frames, which records every frame it makes.
    KxCVideoRun(orvane::Video& video, KxCVideoRunOptions options);
    KxCVideoRun(const KxCVideoRun&) = delete;
    KxCVideoRun& operator=(const KxCVideoRun&) = delete;

    /// Starts the movie, when one is asked for.
    orvane::Status Open_Movie(int width, int height);
    /// Makes and records the frames; the playback steps print their lines.
    void Play();
    /// Ends the movie and prints the one-line summary (and the meter's means when scoring), after
    /// a warning naming the keyframes skipped; true when every frame, the movie and the meter's
    /// JSON were written.
    bool Finish();

private:
    void Step(int index, int count);
    void Show_Progress(int done, int count);
    void Score_Frame(const orvane::Frame& frame);
    bool Finish_Scores();
    std::string Summary() const;

    orvane::Video& m_Video;
    KxCVideoRunOptions m_Options;
    std::unique_ptr<orvane::Movie> mp_Movie;
    std::string m_Movie_Error;
    std::vector<int> m_Written, m_Failed;
    std::vector<double> m_Seconds;
    std::vector<double> m_Carried;
    std::vector<orvane::FrameReport> m_Scores;
    std::optional<orvane::Frame> m_Last; // the last frame scored, for its change to the next
};

} // namespace KxCli
