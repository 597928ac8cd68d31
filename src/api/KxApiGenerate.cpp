// Pictures: one generation of a loaded model in a view, and saving it.
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "api/KxApiMeter.h"
#include "api/KxApiModel.h"
#include "pipeline/driver/KxItemMeter.h"
#include "output/KxPictureFiles.h"
#include "pipeline/driver/KxPictureSaving.h"
#include "util/KxCTimer.h"

namespace orvane {

using namespace OrvaneImage;
using detail::ContextImpl;
using detail::ModelImpl;

namespace detail {

namespace {

/// The variants a best-of generation tried, in public form.
std::vector<Variant> Variants_Of(const KxCOrvaneDriver& driver)
{
    // A variant that was not measured gets an empty Report.
    std::vector<Variant> variants;
    for (const KxCVariant& v : driver.Variants())
        variants.push_back({v.Seed, v.Measured, v.Measured ? MeterReport::Make(v.Report) : Report()});
    return variants;
}

/// Everything of one generation but the taking of its picture: the sets, the view, the steps;
/// generated says whether the steps ran.
KxCStatus Make(ContextImpl& context, ModelImpl& model, const View& view, const Options& options, bool& generated)
{
    generated = false;
    KxCOrvaneDriver& driver = *context.driver;
    KxCAppItem& item = *driver.AppItem();
    // The model's loaded sets are restored into the item before every generation, and settings are
    // applied on top of them.
    model.Restore_Loaded_Sets(item);
    // Each stage returns its failing status at once, and the later stages do not run.
    if (KxCStatus prepared = Prepare_Summary(driver, options); !prepared) return prepared;
    driver.Active_AppItem(&item);
    if (KxCStatus set = Apply_Settings(options.settings, Item_Roots(item)); !set) return set;
    item.CurMeshItem()->Update_Mesh();
    const KxCPanelPose* camera = model.camera ? &*model.camera : nullptr;
    const KxCPanelPose* light = model.light ? &*model.light : nullptr;
    if (KxCStatus placed = Place_View(context, view, item, camera, light); !placed) return placed;
    KxUtils::KxCTimer::InstancePtr()->Clear();
    // Scene mode stops after placing the view, with generated still false.
    if (options.mode == Mode::Scene) return {};
    // Forwards each step to the listener with the fixed step count; the handler is cleared again
    // after the run.
    driver.set_Step_Handler([&context](const std::string& step, int index) {
        context.sinks.Step(step, index, KxCOrvaneDriver::Step_Count);
    });
    generated = true;
    KxCStatus made = driver.Generate_Picture();
    driver.set_Step_Handler(nullptr);
    return made;
}

} // namespace

} // namespace detail

Picture generate(const Model& model, const View& view, const Options& options)
{
    Picture picture;
    picture.mode = options.mode;
    picture.seed = options.seed;
    ModelImpl* m = ModelImpl::Of(model);
    // A model that failed to load returns its own status, and the context is never entered.
    if (!m->status) {
        picture.status = m->status;
        return picture;
    }
    ContextImpl& context = *m->context;
    picture.resources = context.resources;
    if (Status checked = check(view); !checked) picture.status = checked;
    else if (Status valid = check(options); !valid) picture.status = valid;
    if (!picture.status) return picture;
    // Entered only after the view and options pass their checks, so invalid input never touches
    // GL.
    const ContextImpl::Entry entry(context);
    if (!context.Fit_View(view.width, view.height)) {
        picture.status = Status(Code::Failure, "the view cannot be made " + std::to_string(view.width) + " x " +
                                                   std::to_string(view.height) + " pixels");
        return picture;
    }
    const detail::KxCItemLease lease(context, m->item);
    // Records this model as the view's last user.
    context.last_user = m;
    KxCOrvaneDriver& driver = *context.driver;
    bool generated = false;
    const KxCStatus made = detail::Allocating([&] { return detail::Make(context, *m, view, options, generated); });
    picture.status = detail::To_Status(made);
    KxCAppItem& item = *driver.AppItem();
    // The mode is recorded even when generation failed.
    item.AppProp().set_Orvane_Mode(static_cast<KxEnumOrvaneMode>(options.mode));
    // Variants are reported only when the steps ran with best_of above 1, and the seed becomes
    // that of the kept variant.
    if (generated && options.best_of > 1) {
        picture.variants = detail::Variants_Of(driver);
        picture.kept = driver.Kept_Variant();
        if (picture.kept >= 0) picture.seed = picture.variants[static_cast<std::size_t>(picture.kept)].seed;
    }
    // The picture is taken even after a failure; a score is measured only when asked for and
    // generation succeeded.
    detail::Allocating([&] {
        detail::Take_Picture(context, item, picture);
        if (!options.score || !made) return;
        KxCMeterReport report;
        if (const KxCStatus measured = Measure_Item(&item, report); measured) picture.report = detail::MeterReport::Make(report);
        else picture.report.status = detail::To_Status(measured);
    });
    return picture;
}

Status save(const Picture& picture, const std::string& file, std::string* written)
{
    const cv::Mat bgr = detail::To_Mat(picture.image);
    // To_Mat returns empty for a malformed or empty image, which is reported as a usage error.
    if (bgr.empty()) return Status(Code::Usage, "there is no picture to save");
    return detail::To_Status(Save_Picture(bgr, file, static_cast<KxEnumOrvaneMode>(picture.mode),
                                          detail::Resources_Folder(picture.resources), written));
}

Status save(const Image& image, const std::string& file)
{
    cv::Mat bgr = detail::To_Mat(image);
    if (bgr.empty()) return Status(Code::Usage, "there is no picture to save");
    // A grey image is expanded to three channels before writing.
    if (bgr.channels() == 1) cv::cvtColor(bgr, bgr, cv::COLOR_GRAY2BGR);
    return detail::To_Status(Write_Picture(file, bgr));
}

} // namespace orvane
