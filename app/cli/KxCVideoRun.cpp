#include "KxCVideoRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>


#include "KxCCommand.h"
#include "KxCliCommon.h"
#include "output/KxTextFiles.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemMeter.h"
#include "splats/KxSplatCarryOver.h"
#include "util/KxDebug.h"

namespace KxCli {

namespace {

using namespace OrvaneImage;

/// The numbers joined by ", ".
std::string List(const std::vector<int>& numbers)
{
    std::vector<std::string> words;
    for (int n : numbers) words.push_back(std::to_string(n));
    return Join(words, ", ", ", ");
}

std::string Seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

} // namespace

KxCVideoRun::KxCVideoRun(KxCOrvaneDriver& driver, KxCVideoRunOptions options)
    : m_Driver(driver), m_Options(std::move(options))
{
    m_Driver.set_Frame_Recorded_Handler([this](int frame, const cv::Mat& picture) {
        m_Written.push_back(frame);
        // A movie that failed once is given up; the frames' own files go on.
        if (mp_Movie && m_Movie_Error.empty()) mp_Movie->Add_Frame(picture, m_Movie_Error);
    });
}

KxCVideoRun::~KxCVideoRun() { m_Driver.set_Frame_Recorded_Handler(nullptr); }

bool KxCVideoRun::Open_Movie(int width, int height, std::string& error)
{
    if (m_Options.Movie.empty()) return true;
    mp_Movie = std::make_unique<KxCMovieEncoder>();
    return mp_Movie->Open(m_Options.Encoder, m_Options.Movie, width, height, m_Options.Fps, m_Options.Loop, error);
}

void KxCVideoRun::Play()
{
    const int frames = m_Driver.AppItem()->CurMeshItem()->Mesh()->Total_Frames();
    const int first = m_Options.First, last = m_Options.Last;
    const int count = first <= last ? last - first + 1 : frames - first + last + 1;
    Show_Progress(0, count);
    for (int i = 0; i < count; ++i) Step(i, count);
}

void KxCVideoRun::Step(int index, int count)
{
    KxCAppItem* item = m_Driver.AppItem();
    KxCMeshItem* mesh = item->CurMeshItem();
    const auto t0 = std::chrono::steady_clock::now();
    // The first frame is sampled afresh (a new item's First_Frame), the next ones play on.
    const bool made = index == 0 ? m_Driver.OrvVideo_Goto(item, mesh, m_Options.First)
                                 : m_Driver.OrvVideo_Playback(item, mesh, KxEnumPlaybackMode::Playback);
    m_Seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (!made) {
        m_Failed.push_back(mesh->Mesh()->Frame_Idx());
        m_Last_Picture.release(); // the next frame's change is not to this one
    }
    std::vector<bool> visible;
    if (made && mesh->DecalCntr()) visible = Visible_Splats(*mesh->DecalCntr());
    if (!visible.empty() && !m_Visible.empty())
        if (const double carried = Carried_Over(m_Visible, visible); carried >= 0) m_Carried.push_back(carried);
    m_Visible = std::move(visible);
    if (made && m_Options.Score) Score_Frame();
    Show_Progress(index + 1, count);
}

// The meter on the frame just made; its line goes out with the frame's timings.
void KxCVideoRun::Score_Frame()
{
    KxCFrameReport frame;
    frame.Frame = m_Driver.AppItem()->CurMeshItem()->Mesh()->Frame_Idx();
    std::string error;
    cv::Mat picture, object;
    if (!Measure_Item(m_Driver.AppItem(), frame.Report, error, &picture, &object)) {
        Report("video", "frame " + std::to_string(frame.Frame) + " not scored: " + error, Exit_Failure);
        m_Last_Picture.release();
        return;
    }
    // The change from the frame before, when that one was measured too.
    frame.Has_Change = !m_Scores.empty() && !m_Last_Picture.empty() && m_Last_Picture.size() == picture.size();
    if (frame.Has_Change) frame.Change = Measure_Frame_Change(m_Last_Picture, picture, m_Last_Object, object);
    m_Last_Picture = picture;
    m_Last_Object = object;
    if (m_Options.Json != "-") std::cout << "Frame " << frame.Frame << ": " << Meter_Frame_Line(frame) << std::endl;
    m_Scores.push_back(std::move(frame));
}

// The meter's means, and its JSON; false when the JSON file was not written.
bool KxCVideoRun::Finish_Scores()
{
    if (!m_Options.Score) return true;
    if (m_Options.Json == "-") {
        std::cout << Meter_Series_Json(m_Scores) << std::flush;
        return true;
    }
    std::cout << "Camouflage meter, " << Meter_Mean_Line(m_Scores) << std::endl;
    std::string error;
    if (m_Options.Json.empty() || Write_Text_File(m_Options.Json, Meter_Series_Json(m_Scores), error)) return true;
    Report("video", error, Exit_Failure);
    return false;
}

void KxCVideoRun::Show_Progress(int done, int count)
{
    const double spent = std::accumulate(m_Seconds.begin(), m_Seconds.end(), 0.0);
    const double rate = spent > 0 ? done / spent : 0.0;
    const int left = done > 0 ? static_cast<int>(std::ceil(spent / done * (count - done))) : 0;
    const int digits = static_cast<int>(std::to_string(count).size());
    char text[128];
    std::snprintf(text, sizeof text, "Frame %*d/%d %6.1f frames/s %5d s left", digits, done, count, rate, left);
    if (done == 0) m_Driver.ProgressBar_Init(text, 0, count, 0);
    else m_Driver.ProgressBar_Update(text, done);
}

bool KxCVideoRun::Finish()
{
    if (mp_Movie && m_Movie_Error.empty()) mp_Movie->Close(m_Movie_Error);
    if (!m_Driver.Skipped_Keyframes().empty())
        Log_Line(KxEnumLog::Warning, "Skipped keyframes: " + Join(m_Driver.Skipped_Keyframes(), ", ", ", "));
    std::cout << Summary() << std::endl;
    if (!m_Movie_Error.empty()) Report("video", "the movie was not written: " + m_Movie_Error, Exit_Failure);
    const bool scored = Finish_Scores();
    const int count = static_cast<int>(m_Seconds.size());
    return m_Failed.empty() && static_cast<int>(m_Written.size()) == count && m_Movie_Error.empty() && scored;
}

// "Frames written: 3 of 3, failed: none; frame time mean 1.10 s, worst 1.90 s; splats carried
// over from the previous frame 84 % (mean); wrote c.mp4 (3 frames at 12 frames/s)".
std::string KxCVideoRun::Summary() const
{
    const int count = static_cast<int>(m_Seconds.size());
    std::string line = "Frames written: " + std::to_string(m_Written.size()) + " of " + std::to_string(count) +
                       ", failed: " + (m_Failed.empty() ? "none" : List(m_Failed));
    if (count > 0)
        line += "; frame time mean " + Seconds(std::accumulate(m_Seconds.begin(), m_Seconds.end(), 0.0) / count) +
                ", worst " + Seconds(*std::max_element(m_Seconds.begin(), m_Seconds.end()));
    if (!m_Carried.empty())
        line += "; splats carried over from the previous frame " +
                std::to_string(std::lround(100 * std::accumulate(m_Carried.begin(), m_Carried.end(), 0.0) /
                                           static_cast<double>(m_Carried.size()))) +
                " % (mean)";
    if (mp_Movie && m_Movie_Error.empty())
        line += "; wrote " + m_Options.Movie + " (" + std::to_string(mp_Movie->Frames()) + " frames at " +
                std::to_string(m_Options.Fps) + " frames/s)";
    return line;
}

} // namespace KxCli
