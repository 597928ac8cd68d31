// Models: reading a file into a context (load) or only describing it (inspect).
#include "api/KxApiModel.h"

#include <chrono>
#include <filesystem>

#include "mesh/KxCIOManager.h"
#include "pipeline/driver/KxModelLoading.h"

namespace orvane {

namespace detail {

namespace {

using namespace OrvaneImage;
namespace fs = std::filesystem;

/// "simplified" and the like, for what the working resolution did.
const char* Working_Text(KxMesh::KxCResolutionReport::KxEnumAction action)
{
    // The table is indexed by the action's integer value, so the action must lie within 0 .. 3 and
    // the texts follow the enumerators' order.
    static const char* const kDone[] = {"as read", "simplified", "refined", "refined and simplified"};
    return kDone[static_cast<int>(action)];
}

/// The still model's load options with those given applied; a failure is a usage error.
KxCStatus Still_Load_Options(const LoadOptions& options, KxCIOProp& io)
{
    // Load_Sets fills both the still and the animation sets; only the still ones are kept, and the
    // options are written under the IOProp root.
    KxCAIOProp unused;
    return Load_Sets(options, "IOProp", io, unused);
}

/// The pose a view file beside a model gives panel, when there is a usable one.
std::optional<KxCPanelPose> Companion_Pose(KxOGLPanel::KxOGLPanelControl& panel, const std::string& file)
{
    // On success the panel itself now holds the file's pose, which is copied out; the panel is not
    // put back afterwards.
    if (!KxCOrvaneDriver::Read_Companion_View(panel, file)) return std::nullopt;
    return KxCPanelPose{panel.Camera(), panel.Trackball()};
}

} // namespace

ModelImpl::~ModelImpl()
{
    // A model that never got an item, or never joined a context, has nothing to release.
    if (!item || !context) return;
    // The context is entered for the reset so the item is destroyed while its context is current.
    const ContextImpl::Entry entry(*context);
    item.reset();
}

void ModelImpl::Keep_Loaded_Sets()
{
    // Must run right after loading, before any picture changes the sets; it needs an item with a
    // current mesh item.
    KxCMeshItem& m = *item->CurMeshItem();
    mesh_param = m.MeshParam();
    mesh_prop = m.MeshProp();
    anime_prop = m.AnimeProp();
    app_param = item->AppParam();
    app_prop = item->AppProp();
}

void ModelImpl::Restore_Loaded_Sets(KxCAppItem& lent) const
{
    // Writes the five kept sets back onto the item the driver is lent, mirroring Keep_Loaded_Sets.
    KxCMeshItem& m = *lent.CurMeshItem();
    m.MeshParam() = mesh_param;
    m.MeshProp() = mesh_prop;
    m.AnimeProp() = anime_prop;
    lent.AppParam() = app_param;
    lent.AppProp() = app_prop;
}

void Describe_Mesh(KxCAppMesh& mesh, int fps, ModelInfo& info)
{
    info.vertices = mesh.n_vertices();
    info.faces = mesh.n_faces();
    info.edges = mesh.n_edges();
    const KxMesh::KxCResolutionReport& r = mesh.Working_Report();
    info.working = Working_Text(r.Action);
    info.vertices_before = r.Vertices_Before;
    info.faces_before = r.Faces_Before;
    info.edge_before = r.Edge_Before;
    info.edge_after = r.Edge_After;
    const auto& lo = mesh.get_AABB()->MinPoint();
    const auto& hi = mesh.get_AABB()->MaxPoint();
    for (int i = 0; i < 3; ++i) {
        info.box_min[i] = lo[i];
        info.box_max[i] = hi[i];
    }
    info.edge_min = mesh.Min_Edge();
    info.edge_avg = mesh.Avg_Edge();
    info.edge_max = mesh.Max_Edge();
    info.clips.clear();
    // Each clip's keyframe count depends on fps, so the same file can report different counts for
    // different load options.
    for (const KxMesh::KxCClip& clip : mesh.File_Animation().Clips)
        info.clips.push_back({clip.Name, clip.Seconds, KxMesh::Clip_Keyframes(clip, fps)});
}

} // namespace detail

using namespace OrvaneImage;
using detail::ContextImpl;
using detail::ModelImpl;

// Reads the mesh with a local state and listener sinks bound for the call, without a context or
// driver. seconds times only the read itself. On failure, info keeps the path and that time.
ModelInfo inspect(const std::string& path, const LoadOptions& options, Listener* listener)
{
    ModelInfo info;
    info.path = path;
    if (info.status = check(options); !info.status) return info;
    KxCContextState state;
    detail::KxCListenerSinks sinks(listener);
    sinks.Install(state);
    const KxCStateBinding binding(state);
    KxCIOProp io;
    if (const KxCStatus made = detail::Still_Load_Options(options, io); !made) {
        info.status = detail::To_Status(made);
        return info;
    }
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<KxCAppMesh> mesh;
    const KxCStatus read = detail::Allocating([&] { return Load_Model_Mesh(path, io, false, mesh); });
    info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!read) {
        info.status = detail::To_Status(read.Within("cannot read model '" + path + "'"));
        return info;
    }
    detail::Describe_Mesh(*mesh, options.fps, info);
    return info;
}

Model::Model() : m_Impl(std::make_shared<ModelImpl>())
{
    // A model that was never loaded reports this usage error rather than success.
    m_Impl->status = Status(Code::Usage, "no model has been loaded");
}

const Status& Model::status() const { return m_Impl->status; }
const std::string& Model::path() const { return m_Impl->info.path; }
const ModelInfo& Model::info() const { return m_Impl->info; }

Model load(Context& context, const std::string& path, const LoadOptions& options)
{
    Model model;
    auto impl = std::make_shared<ModelImpl>();
    // The impl is attached before any check, so every fail path returns a model whose status and
    // info.status both hold the failure.
    ModelImpl::Attach(model, impl);
    impl->info.path = path;
    const auto fail = [&](const Status& status) {
        impl->status = impl->info.status = status;
        return model;
    };
    ContextImpl* c = ContextImpl::Of(context);
    // A context whose implementation was moved away has no ContextImpl and is refused.
    if (!c) return fail(Status(Code::Usage, "the context was moved from"));
    if (!c->status) return fail(c->status);
    if (Status checked = check(options); !checked) return fail(checked);
    const ContextImpl::Entry entry(*c);
    impl->context = ContextImpl::Shared(context);
    KxCIOProp io;
    if (const KxCStatus made = detail::Still_Load_Options(options, io); !made) return fail(detail::To_Status(made));
    const std::string doing = "cannot read model '" + path + "'";
    // The file type is checked before the driver is touched, so an unreadable type leaves the
    // driver as it was.
    if (const KxCStatus type = KxMesh::KxCIOManager::Readable_Type(path); !type)
        return fail(detail::To_Status(type.Within(doing)));
    KxCOrvaneDriver& driver = *c->driver;
    driver.OIParam() = KxCOIParam();
    const auto start = std::chrono::steady_clock::now();
    if (const KxCStatus read = detail::Allocating([&] { return driver.Open_Still_Item(io, path, impl->item); }); !read)
        return fail(detail::To_Status(read.Within(doing)));
    impl->info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    impl->Keep_Loaded_Sets();
    detail::Describe_Mesh(*impl->item->CurMeshItem()->Mesh(), options.fps, impl->info);
    const std::filesystem::path p(path);
    // For "/m/car.obj" the base is "/m/car", so the companions looked for are "/m/car.view" and
    // "/m/car_light.view".
    const std::string base = (p.parent_path() / p.stem()).string();
    // A missing or unusable view file leaves the pose empty. The context's panels keep whatever
    // these reads put into them.
    impl->camera = detail::Companion_Pose(*c->view, base + ".view");
    impl->light = detail::Companion_Pose(*c->light, base + "_light.view");
    impl->status = impl->info.status = Status();
    return model;
}

} // namespace orvane
