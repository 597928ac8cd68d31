#include "KxCViewCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "KxCParamSets.h"
#include "KxCliCommon.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"
#include "util/AppGlobal.h"
#include "util/KxCTimer.h"
#include "util/KxLimits.h"

namespace KxCli {

namespace {

using namespace OrvaneImage;
using KxOGLPanel::KxCHeadlessPanel;

constexpr int kMax_Pitch = 89;
const std::string kSee_Through = "AppProp.See_Through=true";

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

} // namespace

bool Parse_Size(const std::string& text, int& width, int& height)
{
    const auto x = text.find_first_of("xX");
    long long w = 0, h = 0;
    // Whole numbers read in full range, so a side beyond an int is refused rather than wrapped.
    if (x == std::string::npos || !Parse_Number(std::string_view(text).substr(0, x), w) ||
        !Parse_Number(std::string_view(text).substr(x + 1), h) || !View_Size_Problem(w, h).empty())
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::function<bool(const std::string&)> Store_Text(std::string& field)
{
    return [&field](const std::string& text) {
        field = text;
        return !text.empty();
    };
}

void KxCViewCommand::Declare_View_Options(const std::string& summary_set, const std::string& camera_default)
{
    KxCViewOptions& o = m_View;
    const std::string sides = std::to_string(kMin_View_Side) + " .. " + std::to_string(kMax_View_Side) + " each, at most " +
                              std::to_string(kMax_View_Pixels) + " pixels";
    const std::string pitches = "-" + std::to_string(kMax_Pitch) + " .. " + std::to_string(kMax_Pitch);
    Add_Value("--size", "WxH", "view size in pixels, " + sides, "WxH, " + sides,
              [&o](const std::string& text) { return Parse_Size(text, o.Width, o.Height); },
              std::to_string(o.Width) + "x" + std::to_string(o.Height));
    Add_Choice("--difficulty", "preset of the " + summary_set + " summary set", o.Difficulty);
    Add_Flag("--classic",
             "the first version's composition and presets: stamps of splat\n"
             "grids, seams left open (default: the background quilted from\n"
             "the object's drawn picture)",
             [&o] { o.Classic = true; });
    Add_Value("--seed", "S",
              "seed of the random steps, 0 .. " + std::to_string(kMax_Seed) + ": another seed makes another,\n"
              "equally repeatable picture of the same view",
              "a whole number, 0 .. " + std::to_string(kMax_Seed),
              [&o](const std::string& text) { return Parse_Whole(text, 0, kMax_Seed, o.Seed); },
              std::to_string(o.Seed));
    Add_Choice("--mode",
               "orvane: the camouflage picture; develop: the model with the\n"
               "analysis layers; scene: the shaded model only (no generation)",
               o.Mode);
    Add_Value("--camera", "FILE", "the camera from a view file (instead of " + camera_default + ")", "a view file",
              Store_Text(o.Camera));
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
             [&o] { o.Score = true; });
    Add_Json(o.Json);
}

std::string KxCViewCommand::Check_View_Options(const std::vector<std::string>& types) const
{
    const std::string ext = std::filesystem::path(m_View.Out).extension().string();
    if (std::find(types.begin(), types.end(), ext) == types.end())
        return "the output must end in " + Join(types, ", ", " or ") + ", not '" + ext + "'";
    if (Wants_Score() && m_View.Mode == KxEnumOrvaneMode::Scene)
        return "the scene mode makes no camouflage picture to score";
    KxCParamSets sets;
    KxCPropTree tree = sets.Tree();
    for (const auto& a : m_View.Assignments)
        if (const std::string error = Apply_Assignment(tree, a); !error.empty()) return error;
    return "";
}

bool KxCViewCommand::Create_Panels(std::unique_ptr<KxCHeadlessPanel>& view,
                                   std::unique_ptr<KxCHeadlessPanel>& light) const
{
    view = KxCHeadlessPanel::Create(m_View.Width, m_View.Height);
    light = KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) Fail("no OpenGL context", Exit_Failure);
    return view && light;
}

int KxCViewCommand::Begin_Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light)
{
    const KxCViewOptions& o = m_View;
    driver.Form_Init();
    Aim_Light(light, KxOGLPanel::Key_Light_Yaw, KxOGLPanel::Key_Light_Pitch); // a companion light file or --light overrides it
    AppGlobal::g_Seed = static_cast<unsigned int>(o.Seed);
    driver.OIParam().set_Classic(o.Classic);
    driver.OVParam().set_Classic(o.Classic);
    driver.OIParam().set_Difficulty(o.Difficulty);
    driver.OVParam().set_Difficulty(o.Difficulty);
    if (const std::string error = Apply_Assignments(o.Assignments, Load_Roots(driver)); !error.empty())
        return Usage_Error(error);
    driver.set_Model_Loaded_Handler([&view, &o](KxCAppMesh& mesh) {
        Frame_Box(view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), o.Yaw, o.Pitch);
    });
    KxUtils::KxCTimer::InstancePtr()->Clear();
    return Exit_Ok;
}

int KxCViewCommand::End_Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light)
{
    const KxCViewOptions& o = m_View;
    if (!o.Camera.empty())
        if (const KxCStatus read = view.Read_Modelview(o.Camera); !read)
            return Fail("cannot read view file '" + o.Camera + "': " + read.Reason(), Exit_Input);
    if (!o.Light.empty())
        if (const KxCStatus read = light.Read_Modelview(o.Light); !read)
            return Fail("cannot read view file '" + o.Light + "': " + read.Reason(), Exit_Input);
    KxCAppItem& item = *driver.AppItem();
    if (const std::string error = Apply_Assignments(o.Assignments, Item_Roots(item)); !error.empty())
        return Usage_Error(error);
    item.CurMeshItem()->Update_Mesh();
    light.Repaint(); // the shading light follows the light panel; the main view repaints
    return Exit_Ok;
}

int KxCViewCommand::Save_Views(KxCOrvaneDriver& driver) const
{
    if (!m_View.Save_Camera.empty() && !driver.MenuSavCam_Click(m_View.Save_Camera))
        return Fail("the camera was not saved", Exit_Failure);
    if (!m_View.Save_Light.empty() && !driver.MenuSavLight_Click(m_View.Save_Light))
        return Fail("the light was not saved", Exit_Failure);
    return Exit_Ok;
}

} // namespace KxCli
