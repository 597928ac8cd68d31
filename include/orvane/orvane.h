#pragma once
// Orvane as a library: load a model, make camouflage pictures of it in any
// view, measure how well a picture hides its object, and make the frames of a
// camouflage video.
//
//     orvane::Context context;
//     orvane::Model cow = orvane::load(context, "cow.obj");
//     orvane::View view;                      // 1024 x 768, the whole model from the front
//     view.yaw = 30;
//     orvane::Options options;                // easy, seed 1024
//     options.difficulty = orvane::Difficulty::Hard;
//     orvane::Picture picture = orvane::generate(cow, view, options);
//     if (!picture.status) std::cerr << picture.status.reason() << "\n";
//     orvane::save(picture, "cow.png");
//
// Every call returns a result that carries a Status: done, or the reason it failed in
// one line for a person (never a line printed somewhere else). Nothing is left half
// made: a file is written whole or not at all.
//
// A Context owns one headless OpenGL context (EGL on Mesa's surfaceless platform, no
// display needed), the splat texture and everything a run of the core shares: its
// random generator, its log, its services. Two contexts used on two threads at once
// share nothing, and make the same pictures as each would alone. A context, and the
// models it loaded, are used by one thread at a time.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

// --- Status ---------------------------------------------------------------------------

/// The kind of a failure; the numbers are the command line's exit statuses.
enum class Code {
    Ok = 0,      ///< done
    Failure = 1, ///< a step failed, or an output could not be written
    Usage = 2,   ///< an argument is out of range or unknown
    Input = 3,   ///< an input cannot be read: a model, a view file, a picture
};

/// Done, or why not.
class Status {
public:
    /// Done.
    Status() = default;
    /// A failure of the code (not Ok) for the reason.
    Status(Code code, std::string reason) : m_Code(code), m_Reason(std::move(reason)) {}

    bool ok() const { return m_Code == Code::Ok; }
    explicit operator bool() const { return ok(); }
    Code code() const { return m_Code; }
    /// Why it failed, in one line ("cannot read model 'x.obj': no such file"); "" when done.
    const std::string& reason() const { return m_Reason; }

private:
    Code m_Code = Code::Ok;
    std::string m_Reason;
};

// --- Pictures ---------------------------------------------------------------------------

/// An 8-bit picture, rows top first, channels interleaved: 3 are red, green, blue; 1 is grey.
struct Image {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels; ///< height rows of width x channels bytes

    bool empty() const { return pixels.empty(); }
};

// --- Log and progress -----------------------------------------------------------------

/// The kind of a log line.
enum class LogKind {
    Diagnostic, ///< "Class::Function: message", for whoever debugs the program
    Timing,     ///< "label Timing : seconds" of a generation step
    Warning,    ///< about the caller's files or settings ("cow.obj: 12 faces flipped")
};

/// Receives a context's log lines and progress. Calls may come from any thread of the
/// context (the keyframe reader of a video), one at a time.
class Listener {
public:
    virtual ~Listener() = default;
    /// One line of the log, without its end of line.
    virtual void log(LogKind kind, const std::string& line) { (void)kind, (void)line; }
    /// Long work began (reading keyframes): text, and a bar from min to max at value.
    virtual void progress_begin(const std::string& text, int min, int max, int value)
    {
        (void)text, (void)min, (void)max, (void)value;
    }
    /// Long work went on.
    virtual void progress(const std::string& text, int value) { (void)text, (void)value; }
    /// A generation begins its step index (0 .. count - 1) named name.
    virtual void step(const std::string& name, int index, int count) { (void)name, (void)index, (void)count; }
};

// --- Context --------------------------------------------------------------------------

struct ContextOptions {
    /// Receives the log and the progress; it must outlive the context. Null: warnings go to
    /// stderr, the rest is dropped.
    Listener* listener = nullptr;
    /// The folder holding data/circle.png (the splat texture) and utils/ (potrace and ffmpeg,
    /// else those on PATH). "": beside the running program, else the build's or the
    /// installation's folder.
    std::string resources;
};

namespace detail {
struct ContextImpl;
struct ModelImpl;
struct VideoImpl;
struct MeterReport;
} // namespace detail

class Context {
public:
    /// Opens the OpenGL context and reads the splat texture; status() says whether it could.
    explicit Context(const ContextOptions& options = {});
    ~Context();
    Context(Context&&) noexcept;
    Context& operator=(Context&&) noexcept;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// Done, or why this context makes no pictures (no EGL display, no splat texture).
    const Status& status() const;
    /// The folder data/ and utils/ are taken from.
    const std::string& resources() const;

private:
    friend struct detail::ContextImpl;
    std::shared_ptr<detail::ContextImpl> m_Impl;
};

// --- Choices --------------------------------------------------------------------------

/// Presets of splat density, size, outline and background.
enum class Difficulty { Easy, Medium, Hard };
/// What a picture shows: the camouflage picture, the model with the analysis layers, or the
/// shaded model alone (no generation).
enum class Mode { Develop = 0, Orvane = 1, Scene = 2 };

/// The names of the values of a choice (Difficulty, Mode), in order: "Easy", "Medium", "Hard".
template <class E>
std::vector<std::string> names();
/// The name of value.
template <class E>
std::string name(E value);
/// Reads a value by its name, in any case, or by its number; false (value unchanged) when
/// text names none.
template <class E>
bool parse(const std::string& text, E& value);

// --- Models ---------------------------------------------------------------------------

/// How a model file is read.
struct LoadOptions {
    /// The mesh the steps work on: "auto" brings its average edge to the default share of its
    /// largest side (limits().working_edge), "keep" works on it as read, a number between 0
    /// and 1 aims at that share.
    std::string resolution = "auto";
    /// The file's up axis, turned to +y: "" (the file's own, else +y), "+y", "-y", "+z", "-z",
    /// "+x" or "-x".
    std::string up;
    /// Settings of the load options, "IOProp.PATH=VALUE" for a still model or
    /// "AIOProp.PATH=VALUE" for an animation (`orvane params` lists them), applied in order
    /// after resolution and up.
    std::vector<std::string> settings;
    /// The clip of an animated model file ("": its first) and its keyframes a second (12,
    /// at most limits().max_fps).
    std::string clip;
    int fps = 12;
    /// Frames blended between two keyframes of an animation; -1: the description file's (or 0).
    int inter_frames = -1;
};

/// A clip of an animated model file.
struct Clip {
    std::string name;
    double seconds = 0;
    long long keyframes = 0; ///< at the load options' fps
};

/// What became of a model file: its counts, working mesh, box, edges and clips.
struct ModelInfo {
    Status status;
    std::string path;
    std::size_t vertices = 0, faces = 0, edges = 0;
    /// What the working resolution did: "as read", "simplified", "refined" or "refined and
    /// simplified", and the mesh before it.
    std::string working = "as read";
    std::size_t vertices_before = 0, faces_before = 0;
    double edge_before = 0, edge_after = 0; ///< average edge over the largest side
    double box_min[3] = {0, 0, 0}, box_max[3] = {0, 0, 0};
    double edge_min = 0, edge_avg = 0, edge_max = 0;
    double seconds = 0; ///< the time the read took
    std::vector<Clip> clips;
};

/// Reads a model as load does and describes it, without an OpenGL context; the listener
/// (when given) hears the warnings about the file.
ModelInfo inspect(const std::string& path, const LoadOptions& options = {}, Listener* listener = nullptr);

/// A still model loaded into a context: read once, then drawn in any number of views. Copies
/// share the one model.
class Model {
public:
    Model();
    /// Done, or why the model could not be loaded.
    const Status& status() const;
    /// The file it was read from.
    const std::string& path() const;
    /// Its counts, working mesh, box, edges and clips.
    const ModelInfo& info() const;

private:
    friend struct detail::ModelImpl;
    std::shared_ptr<detail::ModelImpl> m_Impl;
};

/// Reads a model file of any type the program reads (model_types()) into the context:
/// centred, scaled to a largest side of 1, dropped onto the ground, brought to its working
/// resolution. MODEL.view and MODEL_light.view beside it, when present, become its camera and
/// light (a broken one is not used and a warning says why).
Model load(Context& context, const std::string& path, const LoadOptions& options = {});

// --- Generation -----------------------------------------------------------------------

/// Where the picture is seen from.
struct View {
    int width = 1024, height = 768; ///< pixels, 2 .. 8192 a side, at most limits().max_view_pixels
    /// The camera from a view file; "": the model's own view file beside it when it has one
    /// (and use_model_views), else the whole model seen from the front, turned by yaw and pitch.
    std::string camera;
    double yaw = 0;   ///< degrees about the vertical axis, towards +x
    double pitch = 0; ///< degrees upwards, -89 .. 89
    /// The light panel's pose from a view file; "": the model's own light file when it has one
    /// (and use_model_views), else a key light from the upper left front.
    std::string light;
    /// Whether MODEL.view and MODEL_light.view beside the model take the place of an empty
    /// camera or light.
    bool use_model_views = true;
};

/// How the picture is made.
struct Options {
    Difficulty difficulty = Difficulty::Easy;
    /// The first version's composition and presets instead of the quilted ones.
    bool classic = false;
    /// Seed of the random steps, 0 .. limits().max_seed: another seed, another equally
    /// repeatable picture of the same view.
    unsigned int seed = 1024;
    Mode mode = Mode::Orvane;
    /// Variants made from the seeds seed, seed + 1, ...; the one that hides best is kept
    /// (1 .. limits().max_best_of).
    int best_of = 1;
    /// Settings "PATH=VALUE" of any parameter but the load options (`orvane params` lists
    /// them), applied in order after the difficulty.
    std::vector<std::string> settings;
    /// Also measure the picture with the camouflage meter (Picture::report).
    bool score = false;
};

/// The camouflage meter's report on one picture (see `orvane score`).
class Report {
public:
    Report();
    /// Done, or why the picture could not be measured.
    Status status;

    /// The largest folded AUC of all features and window sizes (0.5 hides, 1.0 gives away);
    /// NaN when none was measured.
    double score() const;
    /// The feature reaching it ("orientation coherence") and its window ("21 px").
    std::string score_feature() const;
    /// The learned adversary's largest AUC; NaN when not measured.
    double adversary() const;
    /// Ink beyond the band around the object minus ink in the band: positive when a lighter
    /// ring draws the outline.
    double halo() const;
    /// How many standard deviations the silhouette's true place beats random ones by.
    double shape_z() const;
    /// The report as the table `orvane score` prints, each line ending in a newline.
    std::string table() const;
    /// The report as one JSON object, ending in a newline.
    std::string json() const;
    /// The four figures on one line, without a line end.
    std::string line() const;

private:
    friend struct detail::MeterReport;
    std::shared_ptr<const detail::MeterReport> m_Core;
};

/// A pose of a view: its camera and trackball, and the same as the text of a view file.
struct Pose {
    double eye[3] = {0, 0, 1}, center[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    double fov = 45, zoom = 1;
    double rotation[4] = {1, 0, 0, 0}; ///< unit quaternion w, x, y, z
    double translation[3] = {0, 0, 0};
    std::string view_file;
};

/// What a generation made, counted.
struct Counts {
    long long splats = 0;         ///< placed on the visible surface
    long long splat_grids = 0;    ///< merged splat grids drawn on the object
    long long windows = 0;        ///< windows of the background's layers
    long long stamps = 0;         ///< stamps drawn on the background
    long long object_pixels = 0;  ///< pixels of the object's mask
};

/// Seconds each step took (texturing is timed with the parameterization).
struct Times {
    double sample = 0, parameterize = 0, analyze = 0, stamp = 0;
    double total = 0; ///< the whole generation, variants included
};

/// One variant a best-of generation tried.
struct Variant {
    unsigned int seed = 0;
    bool measured = false;
    Report report;
};

/// One value of a parameter set, as `orvane params` lists it.
struct Parameter {
    std::string path, value, category, type;
    bool read_only = false, hidden = false, object = false;
    std::vector<std::string> choices; ///< names of an enumeration's values
    std::string bounds;               ///< the numbers it takes ("1 .. 12"); "" when any
};

/// A picture and what made it.
struct Picture {
    /// Done, or why the generation failed; the picture then shows what was made.
    Status status;
    Mode mode = Mode::Orvane;
    Image image; ///< what the mode draws, 3 channels
    Image mask;  ///< the object's image of the same view, 1 channel (255: object); empty in the scene mode
    Counts counts;
    Times times;
    unsigned int seed = 0;         ///< the seed of the picture (best-of: of the variant kept)
    std::vector<Variant> variants; ///< best-of: each variant tried
    int kept = -1;                 ///< best-of: the index of the one kept (-1: none)
    Pose camera, light;
    /// Every value of the parameters the picture was made with (summary sets, detailed
    /// parameters, display properties).
    std::vector<Parameter> parameters;
    /// The meter's report, when Options::score asked for it.
    Report report;
    /// Where save looks for the tracer (the context's resources).
    std::string resources;
};

/// Makes a picture of the model in the view. The same model, view and options make the same
/// picture, byte for byte, whatever was made before.
Picture generate(const Model& model, const View& view = {}, const Options& options = {});

/// Saves the picture as the file's type asks: ".png" and ".bmp" as drawn; ".eps", ".svg" and
/// ".pdf" traced by potrace (the scene mode: FILE's name with ".bmp"). The file is written
/// whole or not at all; the one written is stored in written.
Status save(const Picture& picture, const std::string& file, std::string* written = nullptr);
/// Saves an image (a mask, say) as ".png" or ".bmp", whole or not at all.
Status save(const Image& image, const std::string& file);

// --- The camouflage meter -------------------------------------------------------------

/// Measures a generated picture (Options::score measures in place, also in the develop mode).
Report score(const Picture& picture);
/// Measures picture (grey or colour; ink is darker than middle grey) against mask, the
/// object's image of the same view (object lighter than middle grey), of the same size.
Report score(const Image& picture, const Image& mask);
/// Reads two PNG files and measures them as score does.
Report score_files(const std::string& picture_png, const std::string& mask_png);

/// How a video frame differs from the one before it: a camouflage video hides the object in
/// each frame and gives it away by its motion alone.
struct Change {
    double flicker = 0;        ///< share of the pixels off the object in both frames whose ink changed
    double coverage_swing = 0; ///< |ink share of the picture now - before|
    double motion = 0;         ///< folded AUC by which the motion tells object windows from background
                               ///< ones (high: the motion shows the object); NaN with too few windows
};
/// The change from frame before to frame now: camouflage pictures of one size with their masks
/// (a failure says why, and the change is left at zero).
Status change(const Picture& before, const Picture& now, Change& change);

/// One measured frame of a video: its number, its report and, when the frame before it was
/// measured too, its change from that one.
struct FrameReport {
    int frame = 0;
    Report report;
    bool has_change = false;
    Change change;
};
/// A frame's line: Report::line, then its flicker, coverage swing and motion when it has a
/// change; without a line end.
std::string meter_frame_line(const FrameReport& frame);
/// A video's frame reports as one JSON object: "frames", "mean" and "worst", ending in a newline.
std::string meter_series_json(const std::vector<FrameReport>& frames);
/// The figures of a video's frames averaged, "mean of N frames: ...", then, when frames
/// changed, the motion, flicker and coverage swing; without a line end.
std::string meter_mean_line(const std::vector<FrameReport>& frames);

// --- Parameters -----------------------------------------------------------------------

/// Every parameter a freshly loaded still model has, with the options' difficulty, composition
/// and settings applied (load option settings may be among them).
struct Parameters {
    Status status;
    std::vector<Parameter> rows;
};
/// Load option settings (IOProp, AIOProp) may be among the options' settings here.
Parameters parameters(const Options& options = {});

/// Done, or the usage error of the first setting, name or value that is refused.
Status check(const LoadOptions& options);
Status check(const View& view);
Status check(const Options& options);

// --- Videos ---------------------------------------------------------------------------

/// Which frames a video makes and where they go.
struct VideoOptions {
    int first = 0;  ///< the first frame made
    int last = -1;  ///< the last frame made, in playback order; -1: the animation's last
    /// Play past the last frame back to the first (so last may come before first).
    bool loop = false;
    /// "": the frames are only returned; else each is also written as OUT_kkk (kkk its number,
    /// at least three digits, OUT this name without its extension) beside it.
    std::string record;
    /// With record: the shaded model too, as scn_OUT_kkk.bmp.
    bool scene_pictures = true;
};

/// One frame of a video.
struct Frame : Picture {
    int index = -1;        ///< its number in the animation
    double seconds = 0;    ///< the time it took, recording included
    /// The share of the splats visible in the frame before that are visible again; NaN for the
    /// first frame made, or when either was not made.
    double carried = std::numeric_limits<double>::quiet_NaN();
    bool recorded = false; ///< written as VideoOptions::record asked
};

/// The frames of a camouflage video, made one by one: the first places its splats afresh,
/// every later one moves the previous frame's splats with the surface.
class Video {
public:
    Video();
    /// Done, or why the animation could not be opened.
    const Status& status() const;
    /// Frames of the animation, and the frames this video makes.
    int frame_count() const;
    int count() const;
    /// Keyframe files that could not be read or had other counts, left out.
    const std::vector<std::string>& skipped_keyframes() const;
    /// The poses of the camera and the light the frames are made in.
    const Pose& camera() const;
    const Pose& light() const;
    /// True when every frame asked for has been made.
    bool done() const;
    /// Makes the next frame; after the last, a frame whose status says there is none.
    Frame next();

private:
    friend struct detail::VideoImpl;
    std::shared_ptr<detail::VideoImpl> m_Impl;
};

/// Opens an animation: one .ov description file, one animated model file (its clip at the
/// load options' fps), or two or more keyframe model files in order. Its keyframes are read
/// before it returns. Frames are made in the view with the options (the video summary set's
/// difficulty); a view's empty camera takes the description's, else F.view beside the first
/// file F, else the whole first keyframe from the front.
Video open_video(Context& context, const std::vector<std::string>& inputs, const LoadOptions& load = {},
                 const View& view = {}, const Options& options = {}, const VideoOptions& video = {});

/// A movie encoded from pictures by ffmpeg (utils/ffmpeg under the resources, else on PATH),
/// written whole or not at all.
class Movie {
public:
    Movie();
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    /// Starts file (".mp4", ".webm" or ".gif", movie_types()) of width x height pictures at fps a
    /// second; a GIF repeats forever with loop.
    Status open(const std::string& file, int width, int height, int fps, bool loop = false,
                const std::string& resources = "");
    /// Adds a picture of the movie's size.
    Status add(const Image& picture);
    /// Finishes the file.
    Status close();
    /// Pictures added.
    int frames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// --- Files and facts ------------------------------------------------------------------

/// Writes text into path, whole or not at all.
Status write_text_file(const std::string& path, const std::string& text);

/// The extensions (lower case, with their dot) of the model files read, of the pictures saved
/// and of the movies encoded.
const std::vector<std::string>& model_types();
const std::vector<std::string>& picture_types();
const std::vector<std::string>& movie_types();
/// True when path's extension, in any case, is among model_types().
bool is_model_file(const std::string& path);

/// What a call may ask for.
struct Limits {
    int min_view_side, max_view_side;
    long long max_view_pixels;
    int max_pitch;        ///< degrees
    int max_seed;
    int max_best_of;
    int max_inter_frames;
    int max_fps;          ///< keyframes a second of a clip, frames a second of a movie
    double working_edge;  ///< the default working resolution's average edge, a share of the largest side
    double min_kept_shape_z; ///< the least shape figure a best-of variant needs to be kept for its adversary
};
const Limits& limits();

} // namespace orvane
