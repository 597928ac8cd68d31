/*
 * Turns the view options shared by the image and video commands into command-line declarations and
 * checks. Each Declare_ method registers options whose callbacks write straight into m_View, so
 * m_View must outlive the parsing. Once parsing is done, Check_View_Options validates what was
 * gathered and splits the --set assignments between the load options and the generation options.
 * Open_Context and Save_Views are then used around the making of a picture.
 */
#include "KxCViewCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "KxCConsoleProgress.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

// Both the help text of --see-through and the assignment it adds use this one string, so they
// always agree.
const std::string kSee_Through = "AppProp.See_Through=true";

/// "YAW,PITCH" in degrees, the pitch within the library's bounds.
bool Parse_Orbit(const std::string& text, double& yaw, double& pitch)
{
    // The parts go into locals first, so yaw and pitch are changed only when the whole text is
    // accepted.
    double y = 0, p = 0;
    char comma = 0, extra = 0;
    // sscanf must return exactly 3: "30,-10" fills y, comma and p. "30,-10x" (or a trailing space)
    // also fills extra and gives 4, so it is refused. "30;-10" parses but fails the comma test.
    if (std::sscanf(text.c_str(), "%lf%c%lf%c", &y, &comma, &p, &extra) != 3 || comma != ',') return false;
    // The library judges a View that holds the asked yaw and pitch, with every other field at its
    // default.
    orvane::View asked;
    asked.yaw = y;
    asked.pitch = p;
    if (!orvane::check(asked)) return false;
    yaw = y;
    pitch = p;
    return true;
}

/// True for a setting of the load options, which acts when the model is read.
bool Is_Load_Setting(const std::string& setting)
{
    // rfind from position 0 is a prefix test: "IOProp.X=1" and "AIOProp.Y=2" match, "MeshProp.Z=3"
    // does not.
    return setting.rfind("IOProp.", 0) == 0 || setting.rfind("AIOProp.", 0) == 0;
}

} // namespace

bool Parse_Size(const std::string& text, int& width, int& height)
{
    // Either case of x separates the sides, so "640x480" and "640X480" both parse.
    const auto x = text.find_first_of("xX");
    long long w = 0, h = 0;
    // The range up to 2^40 lets absurdly large sides parse as numbers, so the library's check, not
    // Parse_Whole, is what refuses them.
    if (x == std::string::npos || !Parse_Whole(text.substr(0, x), 0, 1LL << 40, w) ||
        !Parse_Whole(text.substr(x + 1), 0, 1LL << 40, h))
        return false;
    orvane::View asked;
    // Clamping to one past the largest side keeps the int cast from overflowing while still
    // failing the check. For example, 100000000000 becomes max_view_side + 1, which check refuses.
    asked.width = static_cast<int>(std::min<long long>(w, orvane::limits().max_view_side + 1LL));
    asked.height = static_cast<int>(std::min<long long>(h, orvane::limits().max_view_side + 1LL));
    if (!orvane::check(asked)) return false;
    width = asked.width;
    height = asked.height;
    return true;
}

std::function<bool(const std::string&)> Store_Text(std::string& field)
{
    // The lambda holds field by reference, so the string must outlive the option parser that calls
    // it. The text is stored even when it is empty; an empty text only makes the result false.
    return [&field](const std::string& text) {
        field = text;
        return !text.empty();
    };
}

void KxCViewCommand::Declare_View_Options(const std::string& summary_set, const std::string& camera_default)
{
    KxCViewOptions& o = m_View;
    // The bounds are read once, to build both the help texts and the range the seed callback
    // checks against.
    const orvane::Limits& limits = orvane::limits();
    const std::string sides = std::to_string(limits.min_view_side) + " .. " + std::to_string(limits.max_view_side) +
                              " each, at most " + std::to_string(limits.max_view_pixels) + " pixels";
    const std::string pitches = "-" + std::to_string(limits.max_pitch) + " .. " + std::to_string(limits.max_pitch);
    Add_Value("--size", "WxH", "view size in pixels, " + sides, "WxH, " + sides,
              [&o](const std::string& text) { return Parse_Size(text, o.View.width, o.View.height); },
              std::to_string(o.View.width) + "x" + std::to_string(o.View.height));
    Add_Choice("--difficulty", "preset of the " + summary_set + " summary set", o.Options.difficulty);
    Add_Flag("--classic",
             "the first version's composition and presets: stamps of splat\n"
             "grids, seams left open (default: the background quilted from\n"
             "the object's drawn picture)",
             [&o] { o.Options.classic = true; });
    Add_Value("--seed", "S",
              "seed of the random steps, 0 .. " + std::to_string(limits.max_seed) + ": another seed makes another,\n"
              "equally repeatable picture of the same view",
              "a whole number, 0 .. " + std::to_string(limits.max_seed),
              [&o, &limits](const std::string& text) {
                  int seed = 0;
                  // A seed is read as an int within 0 .. max_seed and only then cast to unsigned,
                  // so a negative text never wraps.
                  if (!Parse_Whole(text, 0, limits.max_seed, seed)) return false;
                  o.Options.seed = static_cast<unsigned int>(seed);
                  return true;
              },
              std::to_string(o.Options.seed));
    Add_Choice("--mode",
               "orvane: the camouflage picture; develop: the model with the\n"
               "analysis layers; scene: the shaded model only (no generation)",
               o.Options.mode);
    Add_Value("--camera", "FILE", "the camera from a view file (instead of " + camera_default + ")", "a view file",
              Store_Text(o.View.camera));
    Add_Value("--light", "FILE",
              "the light panel's pose from a view file (default: a key light from\n"
              "the upper left front)",
              "a view file", Store_Text(o.View.light));
    Add_Value("--orbit", "YAW,PITCH",
              "turn the default camera about the model's centre, in degrees\n"
              "(yaw towards +x, pitch upwards, " + pitches + ")",
              "YAW,PITCH in degrees, pitch " + pitches,
              [&o](const std::string& text) { return Parse_Orbit(text, o.View.yaw, o.View.pitch); });
}

void KxCViewCommand::Declare_Assignments()
{
    KxCViewOptions& o = m_View;
    Add_Assignments("set a parameter or display property by its dotted path (see\n"
                    "'orvane params'), e.g. MeshParam.Sample.Importance.Density=80\n"
                    "or MeshProp.Sample_Mask.Contour=true",
                    o.Assignments);
    Add_Flag("--see-through", "stamps cover the object too (" + kSee_Through + ")",
             [&o] { o.Assignments.push_back(kSee_Through); });
}

void KxCViewCommand::Declare_View_Saving()
{
    Add_Value("--save-camera", "FILE", "save the camera used, to reuse it with --camera", "a file name",
              Store_Text(m_View.Save_Camera));
    Add_Value("--save-light", "FILE", "save the light panel's pose used, to reuse it with --light", "a file name",
              Store_Text(m_View.Save_Light));
}

void KxCViewCommand::Declare_Score_Options()
{
    KxCViewOptions& o = m_View;
    Add_Flag("--score",
             "measure how well the composed picture hides the model and print the\n"
             "table 'orvane score' prints (no second render: the object's image\n"
             "is the sample mask of the same view)",
             [&o] { o.Options.score = true; });
    Add_Json(o.Json);
}

std::string KxCViewCommand::Check_View_Options(const std::vector<std::string>& types)
{
    KxCViewOptions& o = m_View;
    // The extension keeps its dot and is compared exactly, so case matters. A name without an
    // extension gives "" and is refused, with '' in the message.
    const std::string ext = std::filesystem::path(o.Out).extension().string();
    if (std::find(types.begin(), types.end(), ext) == types.end())
        return "the output must end in " + Join(types, ", ", " or ") + ", not '" + ext + "'";
    // --json alone also turns the meter on, through Wants_Score.
    o.Options.score = Wants_Score();
    for (const auto& a : o.Assignments) {
        // Each assignment is tried alone on fresh options, so a refused one is named by itself,
        // with its reason rewritten to mention --set.
        orvane::Options one;
        one.settings = {a};
        if (const orvane::Parameters p = orvane::parameters(one); !p.status) return Option_Reason(p.status.reason());
        (Is_Load_Setting(a) ? o.Load.settings : o.Options.settings).push_back(a);
    }
    // After the settings are in place, the options are checked as a whole.
    if (const orvane::Status checked = orvane::check(o.Options); !checked) return Option_Reason(checked.reason());
    return "";
}

bool KxCViewCommand::Open_Context(orvane::Context& context) const
{
    // The context listens to the program's console, so its warnings pass through any progress bar.
    context = orvane::Context(orvane::ContextOptions{Console(), ""});
    // Fail reports the reason; its exit code is not kept here, since the caller only learns
    // success or failure from the result.
    if (!context.status()) Fail(context.status().reason(), Exit_Of(context.status()));
    return context.status().ok();
}

int KxCViewCommand::Save_Views(const orvane::Pose& camera, const orvane::Pose& light) const
{
    // The rows hold references to the member strings and the given poses, so nothing is copied,
    // and the loop treats the camera and the light alike.
    const struct {
        const std::string& file;
        const orvane::Pose& pose;
        const char* what;
    } views[] = {{m_View.Save_Camera, camera, "camera"}, {m_View.Save_Light, light, "light"}};
    for (const auto& v : views) {
        // An empty file name means the option was not given.
        if (v.file.empty()) continue;
        // The first failed write returns at once, so a light file is not attempted after the
        // camera file fails.
        if (const orvane::Status written = orvane::write_text_file(v.file, v.pose.view_file); !written)
            return Fail("the " + std::string(v.what) + " was not saved: " + written.reason(), Exit_Failure);
    }
    return Exit_Ok;
}

} // namespace KxCli
