// orvane image: make a camouflage picture of a still model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "KxCCommand.h"
#include "KxCParamSets.h"
#include "KxCliCommon.h"
#include "KxMeterOutput.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemMeter.h"
#include "pipeline/driver/KxModelLoading.h"
#include "util/KxCTimer.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"

namespace KxCli {

namespace {

using namespace OrvaneImage;
using KxOGLPanel::KxCHeadlessPanel;

constexpr int kMin_Side = 2, kMax_Side = 8192;
constexpr int kMax_Pitch = 89;
const std::vector<std::string> kOutput_Types = {".eps", ".svg", ".pdf", ".png", ".bmp"};
const std::string kSee_Through = "AppProp.See_Through=true";

struct KxCImageOptions {
    std::string Model, Out, Camera, Light;
    int Width = 1024, Height = 768;
    KxEnumDifficulty Difficulty = KxEnumDifficulty::Easy;
    KxEnumOrvaneMode Mode = KxEnumOrvaneMode::Orvane;
    double Yaw = 0.0, Pitch = 0.0;
    std::vector<std::string> Assignments;
    bool Score = false;
    std::string Json;
};

/// "WxH" with both sides in kMin_Side .. kMax_Side.
bool Parse_Size(const std::string& text, int& width, int& height)
{
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (std::min(w, h) < kMin_Side || std::max(w, h) > kMax_Side) return false;
    width = w;
    height = h;
    return true;
}

/// "YAW,PITCH" in degrees, the pitch within -kMax_Pitch .. kMax_Pitch.
bool Parse_Orbit(const std::string& text, double& yaw, double& pitch)
{
    double y = 0, p = 0;
    char comma = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%lf%c%lf%c", &y, &comma, &p, &extra) != 3 || comma != ',') return false;
    if (!std::isfinite(y) || !(std::abs(p) <= kMax_Pitch)) return false;
    yaw = y;
    pitch = p;
    return true;
}

/// Stores a non-empty text in field.
std::function<bool(const std::string&)> Store_Text(std::string& field)
{
    return [&field](const std::string& text) {
        field = text;
        return !text.empty();
    };
}

// Load options and summary sets act when a model is loaded, so they are set before; the
// other sets belong to the loaded item and are set on it afterwards.
KxCParamRoots Load_Roots(KxCOrvaneDriver& driver)
{
    KxCParamRoots roots;
    roots.IOProp = &driver.IOProp();
    roots.AIOProp = &driver.AIOProp();
    roots.OIParam = &driver.OIParam();
    roots.OVParam = &driver.OVParam();
    return roots;
}

KxCParamRoots Item_Roots(KxCAppItem& item)
{
    KxCMeshItem& m = *item.CurMeshItem();
    return {&m.MeshParam(), &item.AppParam(), &m.MeshProp(), &item.AppProp(), &m.AnimeProp()};
}

/// Applies the assignments whose root is among roots (the others wait for their sets); "" or
/// the usage message of the first that fails.
std::string Apply_Assignments(const std::vector<std::string>& assignments, const KxCParamRoots& roots)
{
    KxCPropTree tree;
    Add_Param_Roots(tree, roots);
    std::string caption;
    for (const auto& a : assignments)
        if (tree.Get(a.substr(0, a.find('.')), caption))
            if (const std::string error = Apply_Assignment(tree, a); !error.empty()) return error;
    return "";
}

class KxCImageCommand : public KxCCommand {
public:
    explicit KxCImageCommand(CLI::App& app);
    int Run() override;

private:
    void Declare_View_Options();
    void Declare_Score_Options();
    std::string Check();
    int Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light);
    int Generate_And_Save(KxCOrvaneDriver& driver);
    int Score(KxCOrvaneDriver& driver);

    KxCImageOptions m_Options;
};

KxCImageCommand::KxCImageCommand(CLI::App& app)
    : KxCCommand(app, "image", "make a camouflage picture of a still model",
                 "Loads MODEL as a still model: centred, scaled to a largest side of 1, dropped onto the\n"
                 "ground; MODEL.view and MODEL_light.view beside it set the camera and the light. Runs the\n"
                 "five generation steps on the view, saves the picture and prints the step timings.\n\n"
                 "The tracer is utils/potrace beside the program, else potrace on PATH.\n"
                 "Exit status: 0 success, 1 a step or the save failed (a picture of what was made is\n"
                 "still saved when only a step failed), 2 usage error, 3 unreadable model or view file.")
{
    KxCImageOptions& o = m_Options;
    Add_Positional("MODEL", "the model, an .obj file", o.Model);
    Add_Value("-o", "OUT",
              "the picture (default: the model's name with .eps, here). By type:\n"
              ".eps, .svg, .pdf traced by potrace; .png, .bmp written directly.\n"
              "In the scene mode a traced type becomes OUT's name with .bmp.",
              "a file name", Store_Text(o.Out));
    Declare_View_Options();
    Add_Assignments("set a parameter or display property by its dotted path (see\n"
                    "'orvane params'), e.g. MeshParam.Sample.Importance.Density=80\n"
                    "or MeshProp.Sample_Mask.Contour=true",
                    o.Assignments);
    Add_Flag("--see-through", "stamps cover the object too (" + kSee_Through + ")",
             [&o] { o.Assignments.push_back(kSee_Through); });
    Add_Resolution(o.Assignments);
    Declare_Score_Options();
}

void KxCImageCommand::Declare_Score_Options()
{
    KxCImageOptions& o = m_Options;
    Add_Flag("--score",
             "measure how well the composed picture hides the model and print the\n"
             "table 'orvane score' prints (no second render: the object's image\n"
             "is the sample mask of the same view)",
             [&o] { o.Score = true; });
    Add_Json(o.Json);
}

void KxCImageCommand::Declare_View_Options()
{
    KxCImageOptions& o = m_Options;
    const std::string sides = std::to_string(kMin_Side) + " .. " + std::to_string(kMax_Side);
    const std::string pitches = "-" + std::to_string(kMax_Pitch) + " .. " + std::to_string(kMax_Pitch);
    Add_Value("--size", "WxH", "view size in pixels, " + sides + " each", "WxH, " + sides + " each",
              [&o](const std::string& text) { return Parse_Size(text, o.Width, o.Height); },
              std::to_string(o.Width) + "x" + std::to_string(o.Height));
    Add_Choice("--difficulty", "preset of the still-image summary set", o.Difficulty);
    Add_Choice("--mode",
               "orvane: the camouflage picture; develop: the model with the\n"
               "analysis layers; scene: the shaded model only (no generation)",
               o.Mode);
    Add_Value("--camera", "FILE",
              "the camera from a view file (instead of the default: the whole\n"
              "model, centred, seen from the front)",
              "a view file", Store_Text(o.Camera));
    Add_Value("--light", "FILE",
              "the light panel's pose from a view file (default: a key light from\n"
              "the upper left front)",
              "a view file", Store_Text(o.Light));
    Add_Value("--orbit", "YAW,PITCH",
              "turn the default camera about the model's centre, in degrees\n"
              "(yaw towards +x, pitch upwards, " + pitches + ")",
              "YAW,PITCH in degrees, pitch " + pitches,
              [&o](const std::string& text) { return Parse_Orbit(text, o.Yaw, o.Pitch); });
}

// What CLI11 cannot check, before anything is loaded: the picture's type, once it has its
// default, and every assignment's path and value. "" or the usage message.
std::string KxCImageCommand::Check()
{
    KxCImageOptions& o = m_Options;
    if (o.Out.empty()) o.Out = std::filesystem::path(o.Model).stem().string() + ".eps";
    const std::string ext = std::filesystem::path(o.Out).extension().string();
    if (std::find(kOutput_Types.begin(), kOutput_Types.end(), ext) == kOutput_Types.end())
        return "the output must end in " + Join(kOutput_Types, ", ", " or ") + ", not '" + ext + "'";
    if ((o.Score || !o.Json.empty()) && o.Mode == KxEnumOrvaneMode::Scene)
        return "the scene mode makes no camouflage picture to score";
    KxCParamSets sets;
    KxCPropTree tree = sets.Tree();
    for (const auto& a : o.Assignments)
        if (const std::string error = Apply_Assignment(tree, a); !error.empty()) return error;
    return "";
}

// Opens the model in driver with its camera, light and assignments; Exit_Ok or the exit code.
int KxCImageCommand::Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light)
{
    const KxCImageOptions& o = m_Options;
    driver.Form_Init();
    // A companion light file or --light overrides the key light.
    Aim_Light(light, KxOGLPanel::Key_Light_Yaw, KxOGLPanel::Key_Light_Pitch);
    driver.OIParam().set_Difficulty(o.Difficulty);
    KxCIOProp& io = driver.IOProp();
    io = Still_Image_Options();
    if (const std::string error = Apply_Assignments(o.Assignments, Load_Roots(driver)); !error.empty())
        return Usage_Error(error);
    driver.set_Model_Loaded_Handler([&](KxCAppMesh& mesh) {
        Frame_Box(view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), o.Yaw, o.Pitch);
    });
    KxUtils::KxCTimer::InstancePtr()->Clear();
    if (!driver.Read_OrvImage(&io, o.Model)) return Fail("cannot read model '" + o.Model + "'", Exit_Input);
    if (!o.Camera.empty() && !view.Read_Modelview(o.Camera))
        return Fail("cannot read view file '" + o.Camera + "'", Exit_Input);
    if (!o.Light.empty() && !light.Read_Modelview(o.Light))
        return Fail("cannot read view file '" + o.Light + "'", Exit_Input);
    KxCAppItem& item = *driver.AppItem();
    if (const std::string error = Apply_Assignments(o.Assignments, Item_Roots(item)); !error.empty())
        return Usage_Error(error);
    item.CurMeshItem()->Update_Mesh();
    light.Repaint(); // the shading light follows the light panel; the main view repaints
    return Exit_Ok;
}

// Runs the generation (not in the scene mode) and saves the picture of the chosen mode.
int KxCImageCommand::Generate_And_Save(KxCOrvaneDriver& driver)
{
    const KxCImageOptions& o = m_Options;
    KxCAppItem& item = *driver.AppItem();
    const bool created = o.Mode == KxEnumOrvaneMode::Scene || driver.ToolBarExecuBtn_Click();
    item.AppProp().set_Orvane_Mode(o.Mode);
    std::string written;
    if (!driver.Save_Image(&item, o.Out, o.Mode, &written)) return Fail("the picture was not saved", Exit_Failure);
    std::cout << "Wrote " << written << std::endl;
    if (!created) return Fail("a generation step failed; the picture shows what was made", Exit_Failure);
    return Exit_Ok;
}

int KxCImageCommand::Run()
{
    if (const std::string error = Check(); !error.empty()) return Usage_Error(error);
    auto view = KxCHeadlessPanel::Create(m_Options.Width, m_Options.Height);
    auto light = KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) return Fail("no OpenGL context", Exit_Failure);
    KxCOrvaneDriver driver(Program_Folder(), *view, *light);
    if (const int code = Load(driver, *view, *light); code != Exit_Ok) return code;
    const int code = Generate_And_Save(driver);
    if (code != Exit_Ok || (!m_Options.Score && m_Options.Json.empty())) return code;
    return Score(driver);
}

// Measures the composed picture of the view just generated and shows the report.
int KxCImageCommand::Score(KxCOrvaneDriver& driver)
{
    KxCMeterReport report;
    std::string error;
    if (!Measure_Item(driver.AppItem(), report, error)) return Fail(error, Exit_Failure);
    return Show_Meter_Report(*this, report, m_Options.Json);
}

} // namespace

std::unique_ptr<KxCCommand> Add_Image_Command(CLI::App& app)
{
    return std::make_unique<KxCImageCommand>(app);
}

} // namespace KxCli
