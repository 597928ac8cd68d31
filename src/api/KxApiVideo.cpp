// Videos: an animation opened once, its frames made one by one through the
// driver's playback steps (as the window's player makes them), and movies.
#include <chrono>
#include <filesystem>

#include "api/KxApiMeter.h"
#include "api/KxApiWork.h"
#include "output/KxMovie.h"
#include "pipeline/driver/KxItemMeter.h"
#include "pipeline/driver/KxModelLoading.h"
#include "splats/KxSplatCarryOver.h"
#include "ui/KxViewFraming.h"
#include "util/KxCTimer.h"

namespace orvane {

using namespace OrvaneImage;
using detail::ContextImpl;

namespace detail {

// Keeps a video's item between frames. frames is the animation's total, count is how many frames
// this video plays, and made is how many were attempted so far.
struct VideoImpl {
    /// Lets go of the item in its context.
    ~VideoImpl()
    {
        // A video whose open failed before it got an item or a context has nothing to release.
        if (!item || !context) return;
        const ContextImpl::Entry entry(*context);
        item.reset();
    }

    static VideoImpl* Of(const Video& video) { return video.m_Impl.get(); }
    static void Attach(Video& video, std::shared_ptr<VideoImpl> impl) { video.m_Impl = std::move(impl); }

    /// Opens the animation into the context's driver; on success the item is this video's.
    KxCStatus Open(const std::vector<std::string>& inputs, const LoadOptions& load);
    /// Makes the next frame into frame.
    void Next(Frame& frame);

    std::shared_ptr<ContextImpl> context;
    Status status;
    View view;
    Options options;
    VideoOptions video;
    std::unique_ptr<KxCAppItem> item;
    // made grows on every attempt, failed ones included, so a failing frame is not retried and
    // done() still comes true.
    int frames = 0, count = 0, made = 0;
    std::vector<std::string> skipped;
    std::vector<bool> visible; // splats visible in the last frame made; empty when it failed
    // camera and light are the internal poses taken at the end of Open; Next puts them back when
    // another user drew in between.
    KxCPanelPose camera, light;
    // These are copies in the public form, handed to callers by Video::camera() and
    // Video::light().
    Pose public_camera, public_light;
};

namespace {

KxCPanelPose Pose_Of(const KxOGLPanel::KxOGLPanelControl& panel) { return {panel.Camera(), panel.Trackball()}; }

void Apply(KxOGLPanel::KxOGLPanelControl& panel, const KxCPanelPose& pose)
{
    panel.Camera() = pose.Camera;
    panel.Trackball() = pose.Trackball;
}

} // namespace

// The order matters. The animation sets go into the driver and the driver is prepared with seed
// and difficulty. Both panels are reset and the key light is aimed. Only then is the animation
// read, with a handler that frames the loaded mesh.
KxCStatus VideoImpl::Open(const std::vector<std::string>& inputs, const LoadOptions& load)
{
    ContextImpl& c = *context;
    KxCOrvaneDriver& driver = *c.driver;
    KxCAIOProp& aio = driver.AIOProp();
    KxCIOProp unused;
    // aio is the driver's own animation set, so the load options go straight into the driver; the
    // still set is discarded.
    if (KxCStatus set = Load_Sets(load, "AIOProp", unused, aio); !set) return set;
    if (KxCStatus prepared = Prepare_Summary(driver, options); !prepared) return prepared;
    KxOGLPanel::KxCHeadlessPanel& main = *c.view;
    KxOGLPanel::KxCHeadlessPanel& lamp = *c.light;
    Apply(main, {});
    Apply(lamp, {});
    driver.OGLLightTrack_Load();
    KxOGLPanel::Aim_Light(lamp, KxOGLPanel::Key_Light_Yaw, KxOGLPanel::Key_Light_Pitch);
    // The handler captures this and a local reference, so it is removed right after the read,
    // before any return.
    driver.set_Model_Loaded_Handler([this, &main](KxCAppMesh& mesh) {
        KxOGLPanel::Frame_Box(main, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), view.yaw, view.pitch);
    });
    // The shared timer is cleared so the first frame's times count only this video's work.
    KxUtils::KxCTimer::InstancePtr()->Clear();
    KxMesh::KxCClipRequest clip;
    clip.Clip = load.clip;
    clip.Fps = load.fps;
    // A negative inter_frames becomes an empty optional, letting the animation description decide.
    const std::optional<int> inter = load.inter_frames >= 0 ? std::optional<int>(load.inter_frames) : std::nullopt;
    const KxCStatus read = driver.Read_OrvVideo(&aio, inputs, inter, clip);
    driver.set_Model_Loaded_Handler(nullptr);
    if (!read) return read;
    // As the window's player waits for its keyframes.
    driver.Posted_Calls().Run_Until([&driver] { return !driver.Reading_Keyframes(); });
    item = driver.Release_AppItem();
    // The item moves to this video and is at once lent back to the driver for the rest of Open. On
    // every return, early ones included, the lease hands it back into item.
    const detail::KxCItemLease lease(c, item);
    KxCAppItem& app = *driver.AppItem();
    KxCMeshItem& mesh = *app.CurMeshItem();
    // A given view file overrides the framing the load handler made.
    if (!view.camera.empty())
        if (KxCStatus r = main.Read_Modelview(view.camera); !r) return r.Within("cannot read view file '" + view.camera + "'");
    if (!view.light.empty())
        if (KxCStatus r = lamp.Read_Modelview(view.light); !r) return r.Within("cannot read view file '" + view.light + "'");
    if (KxCStatus set = Apply_Settings(options.settings, Item_Roots(app)); !set) return set;
    mesh.Update_Mesh();
    lamp.Repaint(); // the shading light follows the light panel; the main view repaints
    skipped = driver.Skipped_Keyframes();
    frames = mesh.Mesh()->Total_Frames();
    if (frames < 1) return KxCStatus::Input("the animation's keyframes could not be read");
    // A last of -1 means the animation's last frame: with 100 frames and first 10, frames 10 .. 99
    // are played.
    const int first = video.first, last = video.last < 0 ? frames - 1 : video.last;
    if (std::max(first, last) >= frames)
        return KxCStatus::Usage("frames " + std::to_string(first) + " .. " + std::to_string(last) +
                                " go beyond the last frame, " + std::to_string(frames - 1));
    if (last < first && !video.loop)
        return KxCStatus::Usage("the last frame comes before the first (loop plays past the end)");
    // Without wrapping, first 10 to last 99 gives 90 frames. Looping from first 90 to last 9 of
    // 100 frames gives 100 - 90 + 9 + 1 = 20.
    count = first <= last ? last - first + 1 : frames - first + last + 1;
    app.AppProp().set_Orvane_Mode(static_cast<KxEnumOrvaneMode>(options.mode));
    mesh.AnimeProp().set_Loop(video.loop);
    app.set_Record(!video.record.empty());
    camera = Pose_Of(main);
    light = Pose_Of(lamp);
    public_camera = To_Pose(main);
    public_light = To_Pose(lamp);
    // Marking this video as the last user keeps the first Next from reapplying the poses just set.
    c.last_user = this;
    return {};
}

void VideoImpl::Next(Frame& frame)
{
    ContextImpl& c = *context;
    KxCOrvaneDriver& driver = *c.driver;
    // The context's view may have been resized by another user, so it is fitted again before every
    // frame.
    if (!c.Fit_View(view.width, view.height)) {
        frame.status = Status(Code::Failure, "the view cannot be made its size again");
        return;
    }
    const detail::KxCItemLease lease(c, item);
    KxCAppItem& app = *driver.AppItem();
    KxCMeshItem& mesh = *app.CurMeshItem();
    // Someone else drew in between: the frames' view comes back.
    if (c.last_user != this) {
        Apply(*c.view, camera);
        Apply(*c.light, light);
        c.light->Repaint();
        c.last_user = this;
    }
    if (app.Record()) driver.Set_Record_Paths(video.record, video.scene_pictures);
    cv::Mat recorded;
    // The handler writes into a local by reference, so it is removed right after the frame is
    // made, before recorded goes out of scope.
    driver.set_Frame_Recorded_Handler([&recorded](int, const cv::Mat& picture) { recorded = picture.clone(); });
    const auto start = std::chrono::steady_clock::now();
    // The first frame is sampled afresh (a new item's First_Frame), the next ones play on.
    const bool made_ok = made == 0 ? driver.OrvVideo_Goto(&app, &mesh, video.first)
                                   : driver.OrvVideo_Playback(&app, &mesh, KxEnumPlaybackMode::Playback);
    frame.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    driver.set_Frame_Recorded_Handler(nullptr);
    // The count is raised before the failure check, so a failed frame still counts towards count.
    ++made;
    frame.index = mesh.Mesh()->Frame_Idx();
    frame.mode = options.mode;
    frame.seed = options.seed;
    frame.resources = c.resources;
    frame.recorded = !recorded.empty();
    if (!made_ok) {
        const KxCStatus& failure = driver.Failure();
        frame.status = failure.Ok() ? Status(Code::Failure, "frame " + std::to_string(frame.index) + " was not made")
                                    : To_Status(failure);
        // Clearing the visibility keeps the next frame from measuring carry-over against a frame
        // older than its predecessor.
        visible.clear();
        return;
    }
    std::vector<bool> now;
    // Scene frames and items without a splat container give no visibility, so they also give no
    // carry-over.
    if (options.mode != Mode::Scene && mesh.DecalCntr()) now = Visible_Splats(*mesh.DecalCntr());
    if (!now.empty() && !visible.empty())
        if (const double carried = Carried_Over(visible, now); carried >= 0) frame.carried = carried;
    visible = std::move(now);
    // Take_Picture draws only when the image is empty, so a recorded frame is kept as the frame's
    // picture and not drawn again.
    if (frame.recorded) frame.image = To_Image(recorded);
    Take_Picture(c, app, frame);
    if (options.score && options.mode != Mode::Scene) {
        KxCMeterReport report;
        // A failed measurement leaves a report with no core, carrying only the failure status.
        if (const KxCStatus measured = Measure_Item(&app, report); measured) frame.report = MeterReport::Make(report);
        else frame.report.status = To_Status(measured);
    }
}

} // namespace detail

using detail::VideoImpl;

Video::Video() : m_Impl(std::make_shared<VideoImpl>())
{
    // A video that was never opened reports this usage error, and done() is true for it.
    m_Impl->status = Status(Code::Usage, "no video has been opened");
}

const Status& Video::status() const { return m_Impl->status; }
int Video::frame_count() const { return m_Impl->frames; }
int Video::count() const { return m_Impl->count; }
const std::vector<std::string>& Video::skipped_keyframes() const { return m_Impl->skipped; }
const Pose& Video::camera() const { return m_Impl->public_camera; }
const Pose& Video::light() const { return m_Impl->public_light; }
// A video whose open failed counts as done at once, as does one that has made all its frames.
bool Video::done() const { return !m_Impl->status || m_Impl->made >= m_Impl->count; }

Frame Video::next()
{
    Frame frame;
    VideoImpl& v = *m_Impl;
    // A failed open is passed on as the frame's status; a finished video gives a usage error
    // instead.
    if (!v.status) frame.status = v.status;
    else if (done()) frame.status = Status(Code::Usage, "every frame of the video has been made");
    if (!frame.status) return frame;
    // Only a good status reaches here, so the context exists and is entered for the frame.
    const ContextImpl::Entry entry(*v.context);
    detail::Allocating([&] { v.Next(frame); });
    return frame;
}

Video open_video(Context& context, const std::vector<std::string>& inputs, const LoadOptions& load, const View& view,
                 const Options& options, const VideoOptions& video)
{
    Video opened;
    auto impl = std::make_shared<VideoImpl>();
    // The impl is attached first, so every refusal below ends up in the returned video's status.
    VideoImpl::Attach(opened, impl);
    impl->view = view;
    impl->options = options;
    impl->video = video;
    ContextImpl* c = ContextImpl::Of(context);
    if (!c) impl->status = Status(Code::Usage, "the context was moved from");
    else if (!c->status) impl->status = c->status;
    else if (inputs.empty()) impl->status = Status(Code::Usage, "there is no animation to open");
    else if (video.first < 0 || video.last < -1) impl->status = Status(Code::Usage, "frame numbers start from 0");
    else if (Status s = check(load); !s) impl->status = s;
    else if (Status v = check(view); !v) impl->status = v;
    else if (Status o = check(options); !o) impl->status = o;
    else impl->status = Status();
    // The context is entered only after every check passes, since c may be null in the refusals.
    if (!impl->status) return opened;
    const ContextImpl::Entry entry(*c);
    impl->context = ContextImpl::Shared(context);
    // The view is fitted before Open so the frames are read and framed at the requested size.
    if (!c->Fit_View(view.width, view.height)) {
        impl->status = Status(Code::Failure, "the view cannot be made " + std::to_string(view.width) + " x " +
                                                 std::to_string(view.height) + " pixels");
        return opened;
    }
    // Whatever Open returns becomes the video's status, so a failed open makes done() true.
    impl->status = detail::To_Status(detail::Allocating([&] { return impl->Open(inputs, load); }));
    return opened;
}

// --- Movie ----------------------------------------------------------------------------

struct Movie::Impl {
    KxCMovieEncoder Encoder;
};

Movie::Movie() : m_Impl(std::make_unique<Impl>()) {}
Movie::~Movie() = default;

Status Movie::open(const std::string& file, int width, int height, int fps, bool loop, const std::string& resources)
{
    std::string error;
    // The encoder is looked for in the resources folder derived from the given resources text.
    const std::string encoder = Find_Encoder(detail::Resources_Folder(resources));
    if (m_Impl->Encoder.Open(encoder, file, width, height, fps, loop, error)) return {};
    return Status(Code::Failure, error);
}

Status Movie::add(const Image& picture)
{
    // An empty picture is refused before the encoder sees it.
    const cv::Mat bgr = detail::To_Mat(picture);
    if (bgr.empty()) return Status(Code::Usage, "there is no picture to add");
    std::string error;
    if (m_Impl->Encoder.Add_Frame(bgr, error)) return {};
    return Status(Code::Failure, error);
}

Status Movie::close()
{
    std::string error;
    if (m_Impl->Encoder.Close(error)) return {};
    return Status(Code::Failure, error);
}

int Movie::frames() const { return m_Impl->Encoder.Frames(); }

} // namespace orvane
