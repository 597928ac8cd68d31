/*
 * Shared work behind the public API. Settings as PATH=VALUE texts are first checked against a
 * fresh copy of every parameter set, then applied to the real sets through a property tree. Each
 * application touches only the sets given as roots, so one list can be split among load, driver
 * and item sets. Helpers also turn load options into settings and prepare the driver's seed,
 * difficulty and picture sets. They place the camera and light panels, and gather a finished
 * picture's mask, counts, times, poses and parameter listing. KxCItemLease lends an item to the
 * driver for one scope.
 */
#include "api/KxApiWork.h"

#include <cmath>

#include "params/KxCSummaryParams.h"
#include "params/KxParamText.h"
#include "pipeline/driver/KxItemRendering.h"
#include "pipeline/driver/KxModelLoading.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxObjectImage.h"
#include "ui/KxViewFraming.h"
#include "util/AppGlobal.h"
#include "util/KxCTimer.h"

namespace orvane::detail {

namespace {

using namespace OrvaneImage;

// Settings whose root is one of these two count as load options; all others belong to a picture.
const char* const kLoad_Roots[] = {"IOProp", "AIOProp"};

/// The set a setting's path starts with.
std::string Root_Of(const std::string& setting) { return setting.substr(0, setting.find_first_of(".=")); }

bool Is_Load_Root(const std::string& root)
{
    for (const char* r : kLoad_Roots)
        if (root == r) return true;
    return false;
}

/// One setting into tree; "" or why it is refused.
std::string Set_One(KxCPropTree& tree, const std::string& setting)
{
    const auto eq = setting.find('=');
    // A setting without '=' is refused, and so is "=3", which has no path; an empty value after
    // '=' is passed on to the tree.
    if (eq == std::string::npos || eq == 0) return "expected PATH=VALUE";
    const KxCPropResult r = tree.Set(setting.substr(0, eq), setting.substr(eq + 1));
    return r ? std::string() : r.Error;
}

KxCStatus Refused(const std::string& setting, const std::string& why)
{
    return KxCStatus::Usage("setting '" + setting + "': " + why);
}

void Apply_Pose(KxOGLPanel::KxOGLPanelControl& panel, const KxCPanelPose& pose)
{
    panel.Camera() = pose.Camera;
    panel.Trackball() = pose.Trackball;
}

KxCStatus Read_View_File(KxOGLPanel::KxOGLPanelControl& panel, const std::string& file)
{
    return panel.Read_Modelview(file).Within("cannot read view file '" + file + "'");
}

long long Grids_In(const std::vector<KxCWndGCntr*>& containers)
{
    long long n = 0;
    // Null containers are skipped, so they add nothing to the count.
    for (const auto* c : containers)
        if (c) n += static_cast<long long>(c->Grids().size());
    return n;
}

long long Grids_In(const std::vector<KxCStampGCntr*>& containers)
{
    long long n = 0;
    for (const auto* c : containers)
        if (c) n += static_cast<long long>(c->Grids().size());
    return n;
}

} // namespace

// Checks on a fresh copy of the sets, so nothing real changes. The tree's own refusal is reported
// before the root-kind refusal, and the first refused setting ends the check.
KxCStatus Check_Settings(const std::vector<std::string>& settings, KxEnumSettings sets)
{
    KxCFreshSets fresh;
    KxCPropTree tree;
    Add_Param_Roots(tree, fresh.Roots());
    for (const std::string& setting : settings) {
        if (const std::string why = Set_One(tree, setting); !why.empty()) return Refused(setting, why);
        const bool load = Is_Load_Root(Root_Of(setting));
        if (sets == KxEnumSettings::Load && !load)
            return Refused(setting, "not a load option (IOProp, AIOProp): it goes with the picture's options");
        if (sets == KxEnumSettings::Generate && load)
            return Refused(setting, "a load option: it goes with the model's load options");
    }
    return {};
}

// Only settings whose root is present in roots are applied; the others are skipped. For example,
// Prepare_Summary passes just OIParam and OVParam, so an AppProp setting waits until Item_Roots is
// used. Settings apply in list order, so a later one for the same path wins.
KxCStatus Apply_Settings(const std::vector<std::string>& settings, const KxCParamRoots& roots)
{
    KxCPropTree tree;
    Add_Param_Roots(tree, roots);
    std::string caption;
    for (const std::string& setting : settings)
        if (tree.Get(Root_Of(setting), caption))
            if (const std::string why = Set_One(tree, setting); !why.empty()) return Refused(setting, why);
    return {};
}

KxCStatus Load_Sets(const LoadOptions& options, const std::string& root, KxCIOProp& io, KxCAIOProp& aio)
{
    // Both sets start from their defaults, so repeated calls do not carry over earlier settings.
    io = Still_Image_Options();
    aio = Animation_Options();
    std::vector<std::string> settings;
    if (KxCStatus made = Load_Settings(options, root, settings); !made) return made;
    KxCParamRoots roots;
    roots.IOProp = &io;
    roots.AIOProp = &aio;
    return Apply_Settings(settings, roots);
}

KxCStatus Load_Settings(const LoadOptions& options, const std::string& root, std::vector<std::string>& settings)
{
    settings.clear();
    const std::string& r = options.resolution;
    double edge = 0.0;
    // resolution is "keep", "auto" or an edge strictly between 0 and 1: "0.02" adds
    // Resolution=Working and Working_Edge=0.02, while "0" and "1" are refused.
    if (r == "keep") {
        settings.push_back(root + ".Resolution=Keep");
    } else if (r == "auto") {
        settings.push_back(root + ".Resolution=Working");
    } else if (Parse_Number(r, edge) && edge > 0.0 && edge < 1.0) {
        settings.push_back(root + ".Resolution=Working");
        settings.push_back(root + ".Working_Edge=" + r);
    } else {
        return KxCStatus::Usage("resolution '" + r + "': expected keep, auto or an edge length between 0 and 1");
    }
    static const std::pair<const char*, const char*> axes[] = {{"+y", "Pos_Y"}, {"-y", "Neg_Y"}, {"+z", "Pos_Z"},
                                                               {"-z", "Neg_Z"}, {"+x", "Pos_X"}, {"-x", "Neg_X"}};
    // An empty up axis adds no setting, leaving the set's default in place.
    if (!options.up.empty()) {
        const char* axis = nullptr;
        for (const auto& [text, value] : axes)
            if (options.up == text) axis = value;
        if (!axis) return KxCStatus::Usage("up axis '" + options.up + "': expected +y, -y, +z, -z, +x or -x");
        settings.push_back(root + ".Up_Axis=" + axis);
    }
    // The caller's settings go last, so when applied in order they override the generated ones.
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    return {};
}

KxCStatus Prepare_Summary(KxCOrvaneDriver& driver, const Options& options)
{
    // Both picture sets are reset first, so settings from an earlier call do not carry over.
    driver.OIParam() = KxCOIParam();
    driver.OVParam() = KxCOVParam();
    // The seed is stored in process-wide globals, so it is shared by everything that reads them.
    AppGlobal::g_Fix_Rand = true;
    AppGlobal::g_Seed = options.seed;
    const auto difficulty = static_cast<KxEnumDifficulty>(options.difficulty);
    driver.OIParam().set_Classic(options.classic);
    driver.OVParam().set_Classic(options.classic);
    driver.OIParam().set_Difficulty(difficulty);
    driver.OVParam().set_Difficulty(difficulty);
    // The best-of count is set only on the still picture set.
    driver.OIParam().set_Best_Of(options.best_of);
    KxCParamRoots roots;
    roots.OIParam = &driver.OIParam();
    roots.OVParam = &driver.OVParam();
    return Apply_Settings(options.settings, roots);
}

// The five sets held by the item and its current mesh item, for use as tree roots.
KxCParamRoots Item_Roots(KxCAppItem& item)
{
    KxCMeshItem& m = *item.CurMeshItem();
    return {&m.MeshParam(), &item.AppParam(), &m.MeshProp(), &item.AppProp(), &m.AnimeProp()};
}

// The camera is taken from the view file, else from the model's pose when use_model_views is set,
// else the box framing is kept. The light follows the same order, falling back to the aimed key
// light. A read failure returns at once, with the panels only partly placed.
KxCStatus Place_View(ContextImpl& context, const View& view, KxCAppItem& item, const KxCPanelPose* model_camera,
                     const KxCPanelPose* model_light)
{
    KxOGLPanel::KxCHeadlessPanel& main = *context.view;
    KxOGLPanel::KxCHeadlessPanel& light = *context.light;
    // Every pose from scratch, so that nothing of an earlier call's view stays.
    Apply_Pose(main, {});
    const KxCAppMesh& mesh = *item.CurMeshItem()->Mesh();
    KxOGLPanel::Frame_Box(main, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), view.yaw, view.pitch);
    if (!view.camera.empty()) {
        if (KxCStatus read = Read_View_File(main, view.camera); !read) return read;
    } else if (view.use_model_views && model_camera) {
        Apply_Pose(main, *model_camera);
    }
    Apply_Pose(light, {});
    context.driver->OGLLightTrack_Load();
    KxOGLPanel::Aim_Light(light, KxOGLPanel::Key_Light_Yaw, KxOGLPanel::Key_Light_Pitch);
    if (!view.light.empty()) {
        if (KxCStatus read = Read_View_File(light, view.light); !read) return read;
    } else if (view.use_model_views && model_light) {
        Apply_Pose(light, *model_light);
    }
    light.Repaint(); // the shading light follows the light panel; the main view repaints
    return {};
}

Pose To_Pose(const KxOGLPanel::KxOGLPanelControl& panel)
{
    Pose pose;
    const auto& c = panel.Camera();
    const auto& t = panel.Trackball();
    for (int i = 0; i < 3; ++i) {
        pose.eye[i] = c.Eye[i];
        pose.center[i] = c.Center[i];
        pose.up[i] = c.Up[i];
        pose.translation[i] = t.Translation[i];
    }
    for (int i = 0; i < 4; ++i) pose.rotation[i] = t.Rotation[i];
    pose.fov = c.Fov;
    pose.zoom = c.Zoom;
    pose.view_file = panel.Modelview_Text();
    return pose;
}

void Take_Picture(ContextImpl& context, KxCAppItem& item, Picture& picture)
{
    const auto mode = static_cast<KxEnumOrvaneMode>(picture.mode);
    // A picture that already holds an image, such as a recorded video frame, is not drawn again.
    if (picture.image.empty()) picture.image = To_Image(Draw_Picture(&item, mode));
    KxCMeshItem& mesh = *item.CurMeshItem();
    // Scene pictures and items without a valid sample mask get no mask, so mask and object_pixels
    // keep their earlier values.
    if (mode != KxEnumOrvaneMode::Scene && mesh.SampleMask() && mesh.SampleMask()->is_Valid()) {
        const auto& viewport = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
        const cv::Mat object = View_Object_Image(*mesh.SampleMask(), viewport);
        picture.mask = To_Image(object);
        picture.counts.object_pixels = cv::countNonZero(object);
    }
    Counts& n = picture.counts;
    n.splats = mesh.DecalCntr() ? static_cast<long long>(mesh.DecalCntr()->Decals().size()) : 0;
    n.splat_grids = mesh.DecalGridCntr() ? static_cast<long long>(mesh.DecalGridCntr()->Grids().size()) : 0;
    n.windows = Grids_In(mesh.WindowGridCntrs());
    n.stamps = Grids_In(item.StampGridCntrs());
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    // The timer gives milliseconds, so 250 becomes 0.25 seconds.
    const auto seconds = [&timer](const char* label) { return timer.Elapsed(label) * 0.001; };
    picture.times = {seconds("Sample"), seconds("Parameterize"), seconds("Analyze"), seconds("Stamp"),
                     std::max(seconds("Create orvane image"), seconds("Create orvane frame"))};
    picture.camera = To_Pose(*context.view);
    picture.light = To_Pose(*context.light);
    KxCPropTree tree;
    KxCParamRoots roots = Item_Roots(item);
    // The listing adds the driver's two picture sets to the item's sets, so it shows every set the
    // picture was made with.
    roots.OIParam = &context.driver->OIParam();
    roots.OVParam = &context.driver->OVParam();
    Add_Param_Roots(tree, roots);
    picture.parameters = To_Parameters(tree);
}

std::vector<Parameter> To_Parameters(const KxCPropTree& tree)
{
    std::vector<Parameter> rows;
    for (const KxCPropRow& r : tree.List())
        rows.push_back({r.Path, r.Value, r.Category, r.Type_Name, r.Read_Only, r.Hidden, r.Is_Object, r.Choices,
                        r.Bounds});
    return rows;
}

KxCItemLease::KxCItemLease(ContextImpl& context, std::unique_ptr<KxCAppItem>& item)
    : m_Context(context), m_Item(item)
{
    // The item moves into the driver for the lease's lifetime; the caller's pointer stays empty
    // until the lease ends.
    m_Context.driver->Adopt_AppItem(std::move(m_Item));
}

// The item is taken back into the same pointer the lease was made from, so that pointer must
// outlive the lease.
KxCItemLease::~KxCItemLease() { m_Item = m_Context.driver->Release_AppItem(); }

} // namespace orvane::detail
