/*
 * Builds each library context and the glue around it. A context resolves its resource folder and
 * sends log, progress and message output through one mutex-guarded listener object. It creates two
 * headless GL panels and the driver that works in them, and on failure records the reason in its
 * status instead of throwing. Every call enters a context through Entry, which binds the context's
 * state, makes its view current and, through a thread-local, hands the GL context back to any
 * outer context on leaving. The rest converts core statuses, pictures and enums to their public
 * forms and exposes fixed type lists and limits.
 */
#include "api/KxApiContext.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include <opencv2/imgproc.hpp>

#include "mesh/KxCIOManager.h"
#include "output/KxMovie.h"
#include "output/KxTextFiles.h"
#include "params/KxCAppProp.h"
#include "params/KxCPropValue.h"
#include "pipeline/driver/KxBestOf.h"
#include "util/KxLimits.h"

namespace orvane {

namespace detail {

namespace {

namespace fs = std::filesystem;

// The context a call of this thread is in, so that a call into another context within it
// (a model of that one let go of) gives the GL context back on leaving.
thread_local ContextImpl* t_Entered = nullptr;

/// The folder of the running program.
std::string Program_Folder()
{
    // Reads the program path from /proc/self/exe; if that fails, the current folder "." is used.
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

bool Holds_Texture(const std::string& folder)
{
    std::error_code error;
    // A folder counts as a resource folder only if it holds data/circle.png; a filesystem error
    // counts as absent.
    return fs::is_regular_file(fs::path(folder) / "data" / "circle.png", error);
}

} // namespace

void KxCListenerSinks::Log_Line(KxEnumLog kind, const std::string& line)
{
    // The lock keeps listener calls one at a time, whichever thread logs.
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (!mp_Listener) {
        if (kind == KxEnumLog::Warning) std::cerr << line << std::endl;
        return;
    }
    // Warning and Timing map across; every other kind becomes Diagnostic.
    const LogKind public_kind = kind == KxEnumLog::Warning  ? LogKind::Warning
                                : kind == KxEnumLog::Timing ? LogKind::Timing
                                                            : LogKind::Diagnostic;
    mp_Listener->log(public_kind, line);
}

void KxCListenerSinks::ProgressBar_Init(const std::string& text, int min, int max, int value)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (mp_Listener) mp_Listener->progress_begin(text, min, max, value);
}

void KxCListenerSinks::ProgressBar_Update(const std::string& text, int value)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (mp_Listener) mp_Listener->progress(text, value);
}

void KxCListenerSinks::Show_Message(const std::string& text) { Log_Line(KxEnumLog::Warning, text); }

void KxCListenerSinks::Step(const std::string& name, int index, int count)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (mp_Listener) mp_Listener->step(name, index, count);
}

void KxCListenerSinks::Install(KxCContextState& state)
{
    // One object serves as log, progress and message sink.
    state.Log = this;
    state.Form = this;
    state.Message = this;
}

ContextImpl::ContextImpl(const ContextOptions& options)
    : resources(Resources_Folder(options.resources)), sinks(options.listener)
{
    // The sinks are installed before the binding, so anything the panels and the driver report
    // while being built reaches the listener.
    sinks.Install(state);
    const KxCStateBinding binding(state);
    view = KxOGLPanel::KxCHeadlessPanel::Create(1024, 768);
    light = KxOGLPanel::KxCHeadlessPanel::Create(64, 64);
    // On failure the driver stays null, and the GL context is released so the thread does not keep
    // it current.
    if (!view || !light) {
        status = Status(Code::Failure, "no OpenGL context");
        KxOGLPanel::KxCHeadlessPanel::Release_Current();
        return;
    }
    driver = std::make_unique<OrvaneImage::KxCOrvaneDriver>(resources, *view, *light);
    driver->set_Tell_User(false);
    driver->Form_Init();
    // An empty texture list marks the context failed and names the path, but construction still
    // finishes.
    if (driver->TextureList().empty())
        status = Status(Code::Failure, "cannot read the splat texture '" + resources + "/data/circle.png'");
    // Released so that the next call, from any thread, can make the view current through Entry.
    KxOGLPanel::KxCHeadlessPanel::Release_Current();
}

ContextImpl::~ContextImpl()
{
    // The driver goes first, then the panels, all while the context's state is bound and its view
    // current.
    const Entry entry(*this);
    driver.reset();
    view.reset();
    light.reset();
}

ContextImpl::Entry::Entry(ContextImpl& context) : m_Binding(context.state), mp_Outer(t_Entered)
{
    t_Entered = &context;
    if (context.view) context.view->Make_Current();
    if (context.driver) context.driver->Posted_Calls().Take_Ownership();
}

ContextImpl::Entry::~Entry()
{
    t_Entered = mp_Outer;
    // Gives the GL context back to the outer context, or leaves none current.
    if (mp_Outer && mp_Outer->view) mp_Outer->view->Make_Current();
    else KxOGLPanel::KxCHeadlessPanel::Release_Current();
}

bool ContextImpl::Fit_View(int width, int height)
{
    // If the size does not change, nothing is resized and last_user stays as it was.
    if (view->Width() == width && view->Height() == height) return true;
    // A resize loses the view's contents, so the next user must set its view again.
    last_user = nullptr;
    return view->Resize(width, height);
}

Status To_Status(const KxCStatus& status)
{
    // A successful core status becomes a default Status; otherwise its kind is cast to Code and
    // its reason carried over.
    if (status) return {};
    return {static_cast<Code>(status.Kind()), status.Reason()};
}

Image To_Image(const cv::Mat& picture)
{
    Image image;
    // Only 8-bit grey or 3-channel pictures are accepted; anything else gives an empty Image.
    if (picture.empty() || picture.depth() != CV_8U || (picture.channels() != 1 && picture.channels() != 3))
        return image;
    cv::Mat rgb = picture;
    if (picture.channels() == 3) cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
    image.width = rgb.cols;
    image.height = rgb.rows;
    image.channels = rgb.channels();
    // Tightly packed, for example 640 × 480 × 3 = 921600 bytes; copyTo into a Mat over that buffer
    // drops any row padding of the source.
    image.pixels.resize(static_cast<std::size_t>(rgb.total() * rgb.elemSize()));
    rgb.copyTo(cv::Mat(rgb.rows, rgb.cols, rgb.type(), image.pixels.data()));
    return image;
}

cv::Mat To_Mat(const Image& image)
{
    // The buffer must match its dimensions exactly; for example, a 4 × 2 grey image needs 8 bytes.
    if ((image.channels != 1 && image.channels != 3) || image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels)
        return {};
    // Wraps the caller's bytes without a copy; cvtColor or clone then gives the result its own
    // data, so it outlives image.
    const cv::Mat view(image.height, image.width, CV_8UC(image.channels), const_cast<unsigned char*>(image.pixels.data()));
    cv::Mat bgr;
    if (image.channels == 3) cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    else bgr = view.clone();
    return bgr;
}

std::string Resources_Folder(const std::string& resources)
{
    // A resource folder given explicitly is used as is, without a check.
    if (!resources.empty()) return resources;
    const std::string program = Program_Folder();
    // Tries the program folder, then the build and install folders, taking the first that holds
    // the texture; with none, the program folder is used and the later texture read reports the
    // failure.
    for (const std::string& folder : {program, std::string(ORVANE_BUILD_RESOURCES), std::string(ORVANE_INSTALL_RESOURCES)})
        if (Holds_Texture(folder)) return folder;
    return program;
}

} // namespace detail

// --- Context --------------------------------------------------------------------------

Context::Context(const ContextOptions& options) : m_Impl(std::make_shared<detail::ContextImpl>(options)) {}
Context::~Context() = default;
Context::Context(Context&&) noexcept = default;
Context& Context::operator=(Context&&) noexcept = default;

const Status& Context::status() const
{
    // A context moved from has a null m_Impl and reports this usage status.
    static const Status moved(Code::Usage, "the context was moved from");
    return m_Impl ? m_Impl->status : moved;
}

const std::string& Context::resources() const
{
    static const std::string none;
    return m_Impl ? m_Impl->resources : none;
}

// --- Choices --------------------------------------------------------------------------

namespace {

template <class E>
struct KxCCoreEnum;
template <>
struct KxCCoreEnum<Difficulty> {
    using Type = OrvaneImage::KxEnumDifficulty;
};
template <>
struct KxCCoreEnum<Mode> {
    using Type = OrvaneImage::KxEnumOrvaneMode;
};

} // namespace

template <class E>
std::vector<std::string> names()
{
    // KxCCoreEnum maps each public enum to its core enum, whose text forms supply the names.
    return OrvaneImage::KxCValueText<typename KxCCoreEnum<E>::Type>::Choices();
}

template <class E>
std::string name(E value)
{
    using Core = typename KxCCoreEnum<E>::Type;
    // The public value is cast by number to the core enum.
    return OrvaneImage::KxCValueText<Core>::Format(static_cast<Core>(value));
}

template <class E>
bool parse(const std::string& text, E& value)
{
    using Core = typename KxCCoreEnum<E>::Type;
    Core core{};
    // On a failed parse, value is left unchanged.
    if (!OrvaneImage::KxCValueText<Core>::Parse(text, core)) return false;
    value = static_cast<E>(core);
    return true;
}

// The template bodies live here, so only Difficulty and Mode are available to callers.
template std::vector<std::string> names<Difficulty>();
template std::vector<std::string> names<Mode>();
template std::string name<Difficulty>(Difficulty);
template std::string name<Mode>(Mode);
template bool parse<Difficulty>(const std::string&, Difficulty&);
template bool parse<Mode>(const std::string&, Mode&);

// --- Files and facts ------------------------------------------------------------------

Status write_text_file(const std::string& path, const std::string& text)
{
    return detail::To_Status(OrvaneImage::Write_Text_File(path, text));
}

const std::vector<std::string>& model_types() { return KxMesh::KxCIOManager::Model_Extensions(); }

const std::vector<std::string>& picture_types()
{
    static const std::vector<std::string> types = {".eps", ".svg", ".pdf", ".png", ".bmp"};
    return types;
}

const std::vector<std::string>& movie_types() { return OrvaneImage::Movie_Types(); }

bool is_model_file(const std::string& path) { return KxMesh::KxCIOManager::Readable_Type(path).Ok(); }

const Limits& limits()
{
    // Built once. Working_Edge comes from a default KxCIOProp.
    static const Limits limits{OrvaneImage::kMin_View_Side,
                               OrvaneImage::kMax_View_Side,
                               OrvaneImage::kMax_View_Pixels,
                               OrvaneImage::kMax_Pitch,
                               OrvaneImage::kMax_Seed,
                               OrvaneImage::kMax_Best_Of,
                               OrvaneImage::kMax_Inter_Frames,
                               OrvaneImage::kMax_Fps,
                               OrvaneImage::KxCIOProp().Working_Edge(),
                               OrvaneImage::Min_Kept_Shape_Z};
    return limits;
}

} // namespace orvane
