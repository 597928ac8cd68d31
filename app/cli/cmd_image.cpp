// orvane image: make a camouflage picture of a still model.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "KxCConsoleProgress.h"
#include "KxCViewCommand.h"
#include "KxCliCommon.h"
#include "KxMeterOutput.h"

namespace KxCli {

namespace {

// Registers and runs the "image" subcommand. The constructor declares MODEL and the output, view,
// assignment, resolution, up-axis, view-saving, scoring and --best-of options, which fill m_Model
// and the inherited m_View. Run fills in a default output name, checks the view options, opens a
// context and loads the model, then hands it to Make. Make generates the picture, prints any
// --best-of variants, and saves the view files and then the picture. Only after that does it turn
// a failed step or a requested score into the exit code, so a partial picture is still written.
class KxCImageCommand : public KxCViewCommand {
public:
    explicit KxCImageCommand(CLI::App& app);
    int Run() override;

private:
    int Make(const orvane::Model& model);
    void Show_Variants(const orvane::Picture& picture) const;

    std::string m_Model;
};

KxCImageCommand::KxCImageCommand(CLI::App& app)
    : KxCViewCommand(app, "image", "make a camouflage picture of a still model",
                     "Loads MODEL as a still model: centred, scaled to a largest side of 1, dropped onto the\n"
                     "ground; MODEL.view and MODEL_light.view beside it set the camera and the light. Runs the\n"
                     "five generation steps on the view and saves the picture; -v also prints the step timings.\n\n"
                     "The tracer is utils/potrace beside the program, else potrace on PATH.\n"
                     "Exit status: 0 success, 1 a step or the save failed (a picture of what was made is\n"
                     "still saved when only a step failed), 2 usage error, 3 unreadable model or view file.")
{
    // The limit is read once and captured by value, so the help text and the range Parse_Whole
    // accepts agree.
    const int max_best_of = orvane::limits().max_best_of;
    Add_Positional("MODEL", "the model: OBJ, OFF, PLY, STL, OM, glTF, FBX, Collada, 3DS, MD2, MD3\nor another type Assimp reads", m_Model);
    Add_Value("-o", "OUT",
              "the picture (default: the model's name with .eps, here). By type:\n"
              ".eps, .svg, .pdf traced by potrace; .png, .bmp written directly.\n"
              "In the scene mode a traced type becomes OUT's name with .bmp.",
              "a file name", Store_Text(m_View.Out));
    Declare_View_Options("still-image", "the default: the whole\nmodel, centred, seen from the front");
    Declare_Assignments();
    Add_Resolution(m_View.Load);
    Add_Up_Axis(m_View.Load);
    Declare_View_Saving();
    Declare_Score_Options();
    Add_Value("--best-of", "N",
              "make N variants from the seeds S, S + 1, ... (S: --seed), measure\n"
              "each and keep the one with the lowest adversary among those whose\n"
              "shape figure z is at least 2 (else the highest z), 1 .. " + std::to_string(max_best_of),
              "a whole number, 1 .. " + std::to_string(max_best_of),
              [this, max_best_of](const std::string& text) {
                  // Values outside 1 .. max_best_of are rejected; with the default "1" only one
                  // variant is made.
                  return Parse_Whole(text, 1, max_best_of, m_View.Options.best_of);
              },
              "1");
}

int KxCImageCommand::Run()
{
    // The default output is the model's stem plus .eps in the current folder, so "models/fox.obj"
    // becomes "fox.eps". It is set before the option check, so the check sees the final output
    // type.
    if (m_View.Out.empty()) m_View.Out = std::filesystem::path(m_Model).stem().string() + ".eps";
    // Checked before loading, so a bad output type is a usage error without reading the model.
    if (const std::string error = Check_View_Options(orvane::picture_types()); !error.empty()) return Usage_Error(error);
    orvane::Context context;
    if (!Open_Context(context)) return Exit_Failure;
    const orvane::Model model = orvane::load(context, m_Model, m_View.Load);
    if (const orvane::Status& loaded = model.status(); !loaded) {
        // A load failure coded Usage (a bad setting) exits as a usage error; any other failure
        // takes the exit code Exit_Of derives from its status.
        if (loaded.code() == orvane::Code::Usage) return Usage_Error(Option_Reason(loaded.reason()));
        return Fail(loaded.reason(), Exit_Of(loaded));
    }
    return Make(model);
}

// Generates and saves the picture of the chosen mode, then measures it when asked. The exit code.
int KxCImageCommand::Make(const orvane::Model& model)
{
    const bool scene = m_View.Options.mode == orvane::Mode::Scene;
    // On a terminal a bar follows the five steps; elsewhere the summary line is all.
    const bool bar = isatty(STDERR_FILENO) && !scene;
    // Step reporting is on only for the generate call and is switched off as soon as it returns.
    Console()->set_Steps(bar);
    const orvane::Picture picture = orvane::generate(model, m_View.View, m_View.Options);
    Console()->set_Steps(false);
    const orvane::Status& made = picture.status;
    // A failure before the steps (a view file, a setting) leaves nothing worth saving.
    if (!made && made.code() != orvane::Code::Failure) {
        if (made.code() == orvane::Code::Usage) return Usage_Error(Option_Reason(made.reason()));
        return Fail(made.reason(), Exit_Of(made));
    }
    // The bar is closed at step 5 whether or not a step failed, with a label saying which.
    if (bar) Console()->ProgressBar_Update(made ? "Made the picture" : "A step failed", 5);
    Show_Variants(picture);
    // View files are saved before the picture; a nonzero code from Save_Views stops here, and then
    // no picture is written.
    if (const int code = Save_Views(picture.camera, picture.light); code != Exit_Ok) return code;
    std::string written;
    // written receives the name save actually used, which is what gets printed; by the help text,
    // a traced type in scene mode becomes .bmp.
    if (const orvane::Status saved = orvane::save(picture, m_View.Out, &written); !saved)
        return Fail("the picture was not saved: " + saved.reason(), Exit_Failure);
    std::cout << "Wrote " << written << std::endl;
    // A step failure becomes exit 1 only here, after the picture is on disk.
    if (!made) return Fail(made.reason() + " (the picture shows what was made)", Exit_Failure);
    // The meter report is shown only when scoring was asked for and every step succeeded; a failed
    // report is exit 1.
    if (!Wants_Score()) return Exit_Ok;
    if (!picture.report.status) return Fail(picture.report.status.reason(), Exit_Failure);
    return Show_Meter_Report(*this, picture.report, m_View.Json);
}

// One line per variant --best-of made, then the one kept and why.
void KxCImageCommand::Show_Variants(const orvane::Picture& picture) const
{
    // A single variant, or an empty list, prints nothing.
    if (m_View.Options.best_of < 2 || picture.variants.empty()) return;
    for (const orvane::Variant& v : picture.variants)
        std::cout << "Seed " << v.seed << ": " << (v.measured ? v.report.line() : "not made") << "\n";
    // A negative kept means no variant was kept; the per-seed lines are still printed.
    if (picture.kept < 0) return;
    const orvane::Variant& k = picture.variants[static_cast<std::size_t>(picture.kept)];
    // The reason is worked out here from the kept variant's shape z compared with
    // min_kept_shape_z.
    std::cout << "Kept seed " << k.seed << ": "
              << (k.report.shape_z() >= orvane::limits().min_kept_shape_z ? "the lowest adversary with shape z at least 2"
                                           : "no variant reached shape z 2, the highest z")
              << std::endl;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Image_Command(CLI::App& app)
{
    // The constructor declares the subcommand's options on app.
    return std::make_unique<KxCImageCommand>(app);
}

} // namespace KxCli
