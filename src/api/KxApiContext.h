#pragma once
// Inside the library's public face: what a context holds (its state, its two
// headless panels, the driver that works in them) and how each call enters it,
// the conversions between the core's types and the public ones.
#include <memory>
#include <mutex>
#include <string>

#include <opencv2/core.hpp>

#include "orvane/orvane.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "ui/KxCHeadlessPanel.h"
#include "util/KxCContextState.h"
#include "util/KxCLogSink.h"
#include "util/KxCProgressSink.h"
#include "util/KxCStatus.h"
#include "util/KxUserMessage.h"

namespace orvane::detail {

/// A context's log, progress and user messages, passed on to its listener one call at a
/// time; a user message is a warning here (failures travel in statuses). Without a listener
/// warnings go to stderr and the rest is dropped.
class KxCListenerSinks : public KxCLogSink, public KxCProgressSink, public KxCMessageSink {
public:
    explicit KxCListenerSinks(Listener* listener) : mp_Listener(listener) {}
    void Log_Line(KxEnumLog kind, const std::string& line) override;
    void ProgressBar_Init(const std::string& text, int min, int max, int value) override;
    void ProgressBar_Update(const std::string& text, int value) override;
    void Show_Message(const std::string& text) override;
    /// A generation's step, passed on as it is.
    void Step(const std::string& name, int index, int count);
    /// Installs the sinks in state.
    void Install(KxCContextState& state);

private:
    std::mutex m_Mutex;
    Listener* mp_Listener;
};

struct ContextImpl {
    explicit ContextImpl(const ContextOptions& options);
    /// Lets go of the driver and the panels in the context's own state and GL context.
    ~ContextImpl();

    /// A call inside the context: its state bound to the calling thread and its GL context
    /// current there, the driver's posted calls run on it; on leaving the GL context is released,
    /// so that the next call may come from another thread.
    class Entry {
    public:
        explicit Entry(ContextImpl& context);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        KxCStateBinding m_Binding;
        ContextImpl* mp_Outer; // the context of the call this one is inside, if any
    };

    /// Makes the main view width x height (its contents are lost when it changes size).
    bool Fit_View(int width, int height);

    /// The context a public handle holds (null for one moved from).
    static ContextImpl* Of(Context& context) { return context.m_Impl.get(); }
    static std::shared_ptr<ContextImpl> Shared(Context& context) { return context.m_Impl; }

    Status status;
    std::string resources;
    KxCContextState state; // first in, last out: the members below go in its binding
    KxCListenerSinks sinks;
    std::unique_ptr<KxOGLPanel::KxCHeadlessPanel> view, light;
    std::unique_ptr<OrvaneImage::KxCOrvaneDriver> driver;
    /// Whose item the driver last worked on (a model's, a video's), so that a video whose frames
    /// come one by one sets its view again only when someone else drew in between.
    const void* last_user = nullptr;
};

/// The public form of a core status.
Status To_Status(const KxCStatus& status);
/// A picture of the core (8-bit BGR or grey, top row first) in public form (RGB or grey).
Image To_Image(const cv::Mat& picture);
/// A public picture as the core's (8-bit BGR or grey); empty for a malformed one.
cv::Mat To_Mat(const Image& image);

/// The folder data/ and utils/ are taken from, for resources "" as ContextOptions says.
std::string Resources_Folder(const std::string& resources);

/// Runs work, memory running out in OpenCV thrown as std::bad_alloc like everywhere else, so
/// that a caller has one exception to catch for it.
template <class Work>
auto Allocating(Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const cv::Exception& e) {
        if (e.code == cv::Error::StsNoMem) throw std::bad_alloc();
        throw;
    }
}

} // namespace orvane::detail
