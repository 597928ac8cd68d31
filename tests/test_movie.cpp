// Movies: helper programs fed through their input without a shell, and the
// encoder that turns pictures into a movie file, whole or not at all.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "output/KxMovie.h"
#include "output/KxRunProgram.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using OrvaneImage::KxCFedProgram;
using OrvaneImage::KxCMovieEncoder;

/// A w x h picture with a black disc whose place depends on i, so frames differ.
cv::Mat Frame(int w, int h, int i)
{
    // White 8-bit three-channel background; the disc has radius 4 at half the height, and its
    // centre moves 3 pixels per frame, from x = 4 for i = 0 to x = 10 for i = 2.
    cv::Mat bgr(h, w, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::circle(bgr, {4 + 3 * i, h / 2}, 4, cv::Scalar(0, 0, 0), cv::FILLED);
    return bgr;
}

TEST(FedProgram, GetsAllItsInputInItsFolder)
{
    TempDir dir;
    Write_Script(dir / "keep", "cat > kept");
    const std::vector<unsigned char> bytes(300000, 'x'); // more than a socket's buffer
    KxCFedProgram program;
    std::string error;
    // Start takes the argument list, the folder the program runs in and a name for error messages;
    // the script writes the relative path kept, so the file lands in dir.
    ASSERT_TRUE(program.Start({(dir / "keep").string()}, dir.path().string(), "keeper", error)) << error;
    ASSERT_TRUE(program.Feed(bytes.data(), bytes.size(), error)) << error;
    ASSERT_TRUE(program.Finish(error)) << error;
    // Only the byte count is compared, and only after Finish has succeeded, so every one of the
    // 300000 bytes must have reached the program.
    EXPECT_EQ(Read_File(dir / "kept").size(), bytes.size());
}

TEST(FedProgram, OneThatStopsReadingOrCannotStartIsReported)
{
    TempDir dir;
    Write_Script(dir / "quit", "exit 3");
    // 1 << 20 is 1048576 bytes, so writing is still going on when the script exits without reading
    // anything.
    const std::vector<unsigned char> bytes(1 << 20, 'x');
    KxCFedProgram quitter;
    std::string error;
    ASSERT_TRUE(quitter.Start({(dir / "quit").string()}, dir.path().string(), "encoder", error)) << error;
    // Its input is gone: the write fails instead of ending this process.
    EXPECT_FALSE(quitter.Feed(bytes.data(), bytes.size(), error));
    // The message carries the name given to Start and the script's exit status 3.
    EXPECT_NE(error.find("encoder failed (exit status 3)"), std::string::npos) << error;
    KxCFedProgram missing;
    // No file was written at this path, so Start itself fails; the same error string is reused and
    // searched for the new message.
    EXPECT_FALSE(missing.Start({(dir / "none").string()}, dir.path().string(), "encoder", error));
    EXPECT_NE(error.find("cannot run encoder"), std::string::npos) << error;
}

TEST(MovieEncoder, RefusesWhatItCannotMakeAndLeavesNothing)
{
    TempDir dir;
    // The loop leaves the last argument, the output path, in last; the script writes a partial
    // file there, drains its input and exits 1.
    Write_Script(dir / "half", "for a; do last=$a; done\necho half > \"$last\"\ncat > /dev/null\nexit 1");
    struct Case { const char* what; std::string encoder, movie, expect; };
    const Case cases[] = {
        {"no encoder", "", "m.gif", "encoder not found"},
        {"unsupported type", (dir / "half").string(), "m.avi", "unsupported movie type '.avi'"},
        {"encoder fails after writing", (dir / "half").string(), "m.mp4", "encoder failed (exit status 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(dir / "out");
        std::string error;
        {
            KxCMovieEncoder movie;
            // The chain stops at the first step that fails, so error holds that step's message;
            // the inner block ends the encoder's life before the folder is checked.
            EXPECT_FALSE(movie.Open(c.encoder, (dir / "out" / c.movie).string(), 16, 16, 12, false, error) &&
                         movie.Add_Frame(Frame(16, 16, 0), error) && movie.Close(error));
        }
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // Nothing may be left behind, not even the partial file the half script wrote.
        EXPECT_TRUE(Entries(dir / "out").empty());
        fs::remove_all(dir / "out");
    }
}

TEST(MovieEncoder, EachTypeHoldsOneFramePerPicture)
{
    const std::string ffmpeg = OrvaneImage::Find_Encoder("/nonexistent");
    if (ffmpeg.empty() || !Has_Program("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    // Odd sides: the video codecs pad them to even ones with the white background.
    const struct { const char* name; const char* frames; } cases[] = {
        {"m.gif", "3 33x21"}, {"m.mp4", "3 34x22"}, {"m.webm", "3 34x22"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        KxCMovieEncoder movie;
        std::string error;
        ASSERT_TRUE(movie.Open(ffmpeg, (dir / c.name).string(), 33, 21, 12, true, error)) << error;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(movie.Add_Frame(Frame(33, 21, i), error)) << error;
        // A 20x21 frame is refused, yet Close still succeeds below and Frames stays 3.
        EXPECT_FALSE(movie.Add_Frame(Frame(20, 21, 0), error)) << "a frame of another size";
        ASSERT_TRUE(movie.Close(error)) << error;
        EXPECT_EQ(movie.Frames(), 3);
        // The expected text is the frame count followed by width x height, such as 3 33x21 for the
        // GIF.
        EXPECT_EQ(Movie_Frames(dir / c.name), c.frames);
        // The movie is the only entry, so no temporary file is left next to it.
        EXPECT_EQ(Entries(dir.path()), std::set<std::string>{c.name});
    }
}

} // namespace
