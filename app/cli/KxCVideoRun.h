#pragma once
// One recording run of the video command: frames A ... B made and recorded
// by the driver's playback steps, fed to the movie as they are recorded,
// shown on a progress bar, and summed up at the end.
#include <memory>
#include <string>
#include <vector>

#include "meter/KxMeterText.h"
#include "output/KxMovie.h"

namespace OrvaneImage {
class KxCOrvaneDriver;
}

namespace KxCli {

struct KxCVideoRunOptions {
    int First = 0, Last = 0;        ///< frames, in playback order (Last < First wraps)
    std::string Movie, Encoder;     ///< movie file ("" for none) and the encoder program
    int Fps = 12;
    bool Loop = false;
    bool Score = false;             ///< measure each frame's picture with the camouflage meter
    std::string Json;               ///< the measures' JSON file ("-": on stdout instead of the lines)
};

class KxCVideoRun {
public:
    /// A run on the driver's current item, which records every frame the run makes.
    KxCVideoRun(OrvaneImage::KxCOrvaneDriver& driver, KxCVideoRunOptions options);
    ~KxCVideoRun();
    KxCVideoRun(const KxCVideoRun&) = delete;
    KxCVideoRun& operator=(const KxCVideoRun&) = delete;

    /// Starts the movie, when one is asked for; false with error.
    bool Open_Movie(int width, int height, std::string& error);
    /// Makes and records the frames; the playback steps print their lines.
    void Play();
    /// Ends the movie and prints the one-line summary (and the meter's means when scoring), after
    /// a warning naming the keyframes skipped; true when every frame, the movie and the meter's
    /// JSON were written.
    bool Finish();

private:
    void Step(int index, int count);
    void Show_Progress(int done, int count);
    void Score_Frame();
    bool Finish_Scores();
    std::string Summary() const;

    OrvaneImage::KxCOrvaneDriver& m_Driver;
    KxCVideoRunOptions m_Options;
    std::unique_ptr<OrvaneImage::KxCMovieEncoder> mp_Movie;
    std::string m_Movie_Error;
    std::vector<int> m_Written, m_Failed;
    std::vector<double> m_Seconds;
    std::vector<double> m_Carried;
    std::vector<bool> m_Visible; // splats visible in the last frame made, empty when it failed
    std::vector<OrvaneImage::KxCFrameReport> m_Scores;
    cv::Mat m_Last_Picture, m_Last_Object; // of the last frame scored, for its change to the next
};

} // namespace KxCli
