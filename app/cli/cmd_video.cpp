// orvane video: make a camouflage video of a keyframe animation, frame by frame.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "KxCVideoRun.h"
#include "KxCViewCommand.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

namespace fs = std::filesystem;

/// "A:B" with 0 <= A and 0 <= B.
bool Parse_Frames(const std::string& text, std::optional<std::pair<int, int>>& frames)
{
    // Implements the "video" subcommand. The constructor and Declare_Frame_Options store the
    // inputs, output, frame range, loop, scene pictures, movie, clip and rates in members and the
    // inherited m_View. Run checks in a fixed order before any loading: first Check for option
    // combinations CLI11 cannot express (usage error), then Check_Input for output folders
    // (Exit_Input). It then copies the frame settings into VideoOptions and opens the animation,
    // turning a range past the last frame into a usage error. Finally it saves the view files, and
    // Record plays the frames through KxCVideoRun, returning Exit_Failure when Finish reports
    // failure.
    int a = 0, b = 0;
    char colon = 0, extra = 0;
    // The trailing %c catches extra text: "3:7" converts three items and passes, "3:7x" converts
    // four and fails, and "3-7" fails the colon test. %d skips leading blanks, so "3: 7" is
    // accepted.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &colon, &b, &extra) != 3 || colon != ':' || a < 0 || b < 0)
        return false;
    // frames is set only on success, so a rejected value leaves it as it was.
    frames = std::make_pair(a, b);
    return true;
}

/// "" when the folder of file exists and takes new files, else why not.
std::string Folder_Problem(const std::string& file)
{
    // A bare file name like "out.png" checks the current folder.
    const fs::path folder = fs::path(file).has_parent_path() ? fs::path(file).parent_path() : fs::path(".");
    std::error_code error;
    // With the error_code overload, a folder that cannot be examined is reported as missing
    // instead of throwing.
    if (!fs::is_directory(folder, error)) return "the folder '" + folder.string() + "' does not exist";
    // Creating files in a directory needs both write and search permission, so both are tested.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "the folder '" + folder.string() + "' cannot be written";
    return "";
}

class KxCVideoCommand : public KxCViewCommand {
public:
    explicit KxCVideoCommand(CLI::App& app);
    int Run() override;

private:
    void Declare_Frame_Options();
    std::string Check();
    int Check_Input();
    int Record(orvane::Video& video);

    std::vector<std::string> m_Inputs;
    // When empty, all frames are made.
    std::optional<std::pair<int, int>> m_Frames;
    std::string m_Movie;
    bool m_Loop = false, m_No_Scene = false;
};

KxCVideoCommand::KxCVideoCommand(CLI::App& app)
    : KxCViewCommand(
          app, "video", "make a camouflage video of a keyframe animation",
          "Loads INPUT as an animation: one .ov description file (six lines: keyframe base name,\n"
          "first and last keyframe number, gap, frames interpolated between keyframes, camera\n"
          "file); one animated model file (MD2 and MD3 frames, glTF, FBX and Collada skins and\n"
          "morph targets), whose clip --clip is evaluated at --fps keyframes a second; or two or\n"
          "more keyframe model files in order. The keyframes keep their positions and are\n"
          "dropped onto the ground. Each frame runs the five generation steps: the first places\n"
          "splats afresh, every later one moves the previous frame's splats with the surface.\n"
          "Each frame is recorded as OUT_kkk (kkk its number, at least three digits) and its\n"
          "shaded model as scn_OUT_kkk.bmp beside it; -v also prints the step timings.\n\n"
          "The tracer is utils/potrace beside the program, else potrace on PATH; the movie encoder\n"
          "is utils/ffmpeg, else ffmpeg on PATH.\n"
          "Exit status: 0 every frame written, 1 a frame or the movie failed (the other frames are\n"
          "still written), 2 usage error, 3 unreadable input or an output folder that cannot be written.")
{
    Add_Positionals("INPUT", "an .ov file, an animated model file, or two or more keyframe model files", m_Inputs);
    Add_Value("-o", "OUT",
              "the frames' pictures OUT_000 ... By type: .eps, .svg, .pdf traced\n"
              "by potrace; .png, .bmp written directly (required)",
              "a file name", Store_Text(m_View.Out));
    Declare_Frame_Options();
    Declare_View_Options("video", "the .ov file's camera, or\nF.view beside the first file F, or the whole first\nkeyframe seen from the front");
    Declare_Assignments();
    Add_Up_Axis(m_View.Load);
    Declare_View_Saving();
    Declare_Score_Options();
}

void KxCVideoCommand::Declare_Frame_Options()
{
    const orvane::Limits& limits = orvane::limits();
    // The same range text serves the help and the parse error message.
    const std::string inter = "0 .. " + std::to_string(limits.max_inter_frames);
    Add_Value("--inter-frames", "N",
              "frames interpolated between two keyframes, " + inter + " (default:\nline 5 of the .ov file, or 0)",
              "a whole number, " + inter, [this, &limits](const std::string& text) {
                  return Parse_Whole(text, 0, limits.max_inter_frames, m_View.Load.inter_frames);
              });
    // There is no default, so m_Frames stays empty unless the option is given.
    Add_Value("--frames", "A:B", "make only frames A ... B, both included (default: all)", "A:B, frame numbers from 0",
              [this](const std::string& text) { return Parse_Frames(text, m_Frames); });
    // Besides repeating a GIF, this flag is what lets Check accept --frames with B < A.
    Add_Flag("--loop",
             "play past the last frame back to the first (so A:B may have B < A),\n"
             "and make a GIF movie repeat forever",
             [this] { m_Loop = true; });
    Add_Flag("--no-scene", "record no scene pictures scn_OUT_kkk.bmp", [this] { m_No_Scene = true; });
    Add_Value("--movie", "FILE", "also encode the frames into a movie, .mp4, .webm or .gif, by ffmpeg", "a file name",
              Store_Text(m_Movie));
    Add_Value("--clip", "NAME", "the clip of an animated model file (default: its first; orvane info\nlists them)",
              "a clip's name", Store_Text(m_View.Load.clip));
    // One value serves both clip sampling and the movie's frame rate; Record passes
    // m_View.Load.fps on to KxCVideoRun.
    Add_Value("--fps", "N",
              "keyframes per second of the clip, and frames per second of the\nmovie, 1 .. " +
                  std::to_string(limits.max_fps),
              "a whole number, 1 .. " + std::to_string(limits.max_fps),
              [this, &limits](const std::string& text) { return Parse_Whole(text, 1, limits.max_fps, m_View.Load.fps); },
              "12");
}

// The usage errors CLI11 cannot see. "" or the message.
std::string KxCVideoCommand::Check()
{
    if (m_View.Out.empty()) return "missing -o";
    // An .ov file counts only as the sole input. Every other input must pass is_model_file, so a
    // mix of .ov and model files fails both tests.
    const bool ov = m_Inputs.size() == 1 && fs::path(m_Inputs[0]).extension() == ".ov";
    const bool models = std::all_of(m_Inputs.begin(), m_Inputs.end(), orvane::is_model_file);
    if (!ov && !models)
        return "INPUT must be one .ov file, one animated model file, or two or more keyframe model files";
    // --clip is allowed only with exactly one model file.
    if (!m_View.Load.clip.empty() && (ov || m_Inputs.size() > 1)) return "--clip needs one animated model file";
    const auto& types = orvane::movie_types();
    const std::string movie_type = fs::path(m_Movie).extension().string();
    // movie_type is empty when no movie was given, but the empty m_Movie short-circuits the test.
    // The message lists the accepted types from movie_types.
    if (!m_Movie.empty() && std::find(types.begin(), types.end(), movie_type) == types.end())
        return "the movie must end in " + Join(types, ", ", " or ") + ", not '" + movie_type + "'";
    // Without --loop the range must not run backwards: 5:2 is refused, and 5:5 makes one frame.
    if (m_Frames && m_Frames->second < m_Frames->first && !m_Loop)
        return "--frames A:B needs A <= B (or --loop to play past the last frame)";
    // Scene mode with scene pictures turned off would leave nothing to record.
    if (m_View.Options.mode == orvane::Mode::Scene && m_No_Scene) return "--mode scene with --no-scene records nothing";
    // The shared view options are checked last, against the picture types.
    return Check_View_Options(orvane::picture_types());
}

// Bad output found before anything is loaded: a folder that cannot be written. Exit_Ok or
// Exit_Input after one line.
int KxCVideoCommand::Check_Input()
{
    // The frame output's folder and the movie's folder are both checked, an empty movie name is
    // skipped, and the first problem found is reported.
    for (const std::string& out : {m_View.Out, m_Movie})
        if (!out.empty())
            if (const std::string problem = Folder_Problem(out); !problem.empty()) return Fail(problem, Exit_Input);
    return Exit_Ok;
}

// Records the frames asked for into the output (and the movie). The exit code.
int KxCVideoCommand::Record(orvane::Video& video)
{
    // The run receives the movie name, rate, loop flag, whether to score, and the JSON path.
    KxCVideoRun run(video, {m_Movie, m_View.Load.fps, m_Loop, Wants_Score(), m_View.Json});
    // The movie is opened at the view's size before Play, so an encoder that cannot start stops
    // the command before any frame is made.
    if (const orvane::Status opened = run.Open_Movie(m_View.View.width, m_View.View.height); !opened)
        return Fail("cannot make the movie: " + opened.reason(), Exit_Failure);
    run.Play();
    // Only Finish's result decides between success and Exit_Failure.
    return run.Finish() ? Exit_Ok : Exit_Failure;
}

int KxCVideoCommand::Run()
{
    if (const std::string error = Check(); !error.empty()) return Usage_Error(error);
    if (const int code = Check_Input(); code != Exit_Ok) return code;
    orvane::Context context;
    if (!Open_Context(context)) return Exit_Failure;
    orvane::VideoOptions frames;
    // Without --frames, first and last keep VideoOptions' own defaults.
    if (m_Frames) std::tie(frames.first, frames.last) = *m_Frames;
    frames.loop = m_Loop;
    frames.record = m_View.Out;
    frames.scene_pictures = !m_No_Scene;
    orvane::Video video = orvane::open_video(context, m_Inputs, m_View.Load, m_View.View, m_View.Options, frames);
    const orvane::Status& opened = video.status();
    if (!opened) {
        // With 10 frames, --frames 5:12 gives a last frame of 9, and since 12 > 9 this is a usage
        // error. A count of zero or less gives a negative last frame and skips the test.
        const int last_frame = video.frame_count() - 1;
        if (m_Frames && last_frame >= 0 && std::max(frames.first, frames.last) > last_frame)
            return Usage_Error("--frames " + std::to_string(frames.first) + ":" + std::to_string(frames.last) +
                               " goes beyond the last frame, " + std::to_string(last_frame));
        // Any other failure coded Usage is a usage error; everything else takes the exit code
        // Exit_Of derives from the status.
        if (opened.code() == orvane::Code::Usage) return Usage_Error(Option_Reason(opened.reason()));
        return Fail(opened.reason(), Exit_Of(opened));
    }
    // The view files are saved before any frame is recorded; a failure here stops the command.
    if (const int code = Save_Views(video.camera(), video.light()); code != Exit_Ok) return code;
    return Record(video);
}

} // namespace

std::unique_ptr<KxCCommand> Add_Video_Command(CLI::App& app)
{
    // The constructor declares INPUT, the output, the frame options and the view options on app.
    return std::make_unique<KxCVideoCommand>(app);
}

} // namespace KxCli
