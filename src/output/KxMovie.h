#pragma once
// Movies: the pictures of a video encoded by the ffmpeg program, fed raw
// pixels through its input as they are made, into a file that appears whole
// once the last frame is in, or not at all.
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "output/KxCTempFile.h"
#include "output/KxRunProgram.h"

namespace OrvaneImage {

/// The movie types the encoder writes: ".mp4", ".webm" and ".gif".
const std::vector<std::string>& Movie_Types();

/// The encoder to run: app_path + "/utils/ffmpeg" when that is an executable file, else
/// the first executable "ffmpeg" on $PATH, else "".
std::string Find_Encoder(const std::string& app_path);

class KxCMovieEncoder {
public:
    /// Starts encoding a movie of width x height frames at fps frames a second into path,
    /// whose extension (one of Movie_Types) picks the kind; a GIF repeats forever when repeat
    /// is set, else plays once. Sides are padded with white to even numbers where the codec
    /// needs them. False with error ("encoder not found" when encoder is "").
    bool Open(const std::string& encoder, const std::string& path, int width, int height, int fps, bool repeat,
              std::string& error);
    /// Adds an 8-bit BGR picture (top row first) of the movie's size as the next frame.
    bool Add_Frame(const cv::Mat& bgr, std::string& error);
    /// Ends the movie and moves it over path; false with error (path then left as it was).
    bool Close(std::string& error);
    /// The frames added so far.
    int Frames() const { return m_Frames; }

private:
    KxCTempFile m_Temp;
    KxCFedProgram m_Encoder;
    int m_Width = 0;
    int m_Height = 0;
    int m_Frames = 0;
};

} // namespace OrvaneImage
