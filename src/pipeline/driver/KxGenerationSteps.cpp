// What the still and the video steps share: the timed order of the five
// steps and the body of each step, named in the failure lines by the calling step.
#include "composition/KxCAnalyzerOI.h"
#include "composition/KxCAnalyzerOV.h"
#include "composition/KxCStamperCPP.h"
#include "composition/KxQuiltStamps.h"
#include "image/KxQuilting.h"
#include "pipeline/driver/KxItemRendering.h"
#include "sampling/KxObjectImage.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxCStencilMask.h"
#include "splats/KxCGEMap.h"
#include "splats/KxCTexturer.h"
#include "util/AppGlobal.h"
#include "util/KxCTimer.h"
#include "util/KxCostMeter.h"
#include "util/KxRandom.h"
#include "util/KxDebug.h"
#include "util/KxLimits.h"
#include "util/KxPtrVector.h"
#include "util/KxUserMessage.h"

#include <opencv2/imgproc.hpp>
#include <cmath>

namespace OrvaneImage {

bool KxCOrvaneDriver::Fail(const char* function, const std::string& message)
{
    Throw_Debug_Msg("Form1", function, message);
    // The first step to fail says why; the chain of callers after it only says where.
    if (m_Failure.Ok()) m_Failure = KxCStatus::Step(std::string(function) + ": " + message);
    return false;
}

bool KxCOrvaneDriver::Refuse(const std::string& reason)
{
    if (!m_Refused) m_Failure = KxCStatus::Step(reason);
    m_Refused = true;
    if (m_Tell_User) Show_User_Message(reason);
    return false;
}

void KxCOrvaneDriver::Clear_Failure()
{
    m_Failure = {};
    m_Refused = false;
}

bool KxCOrvaneDriver::View_Size_Fits()
{
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    const std::string problem = View_Size_Problem(vp[2], vp[3]);
    // The command line refuses such a size before it draws; a window can be made this large.
    return problem.empty() || Refuse(problem + ": make the view smaller");
}

bool KxCOrvaneDriver::Run_Steps(const char* function, const char* const step_names[5], const KxCStep steps[5])
{
    Clear_Failure();
    if (!View_Size_Fits()) return Fail(function, "the view is too large");
    // What a window shows of each step, and the timer label each starts (texturing is timed
    // with the parameterization).
    static const char* const shown[5] = {"Sample", "Parameterize", "Texture", "Analyze", "Stamp"};
    static const char* const labels[5] = {"Sample", "Parameterize", nullptr, "Analyze", "Stamp"};
    static const char* const costs[5] = {"step Sample", "step Parameterize", "step Texture", "step Analyze",
                                         "step Stamp"};
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    const char* running = nullptr;
    for (int i = 0; i < 5; ++i) {
        if (labels[i]) {
            if (running) timer.End(running);
            timer.Start(running = labels[i]);
        }
        if (m_Step) m_Step(shown[i], i);
        const KxUtils::KxCCostScope cost(costs[i]);
        if (!steps[i]()) return Fail(function, std::string(step_names[i]) + " failed");
    }
    timer.End(running);
    return true;
}

bool KxCOrvaneDriver::Begin_Sample(const char* function, KxCMeshItem* item, bool fresh)
{
    auto* mask = new KxCStencilMask;
    item->set_SampleMask(mask);
    if (fresh) item->set_DecalCntr(new KxCDecalCntr);
    if (mask->Create(item->Mesh(), KxCSampleMask::Mode_Depth)) return true;
    // The step chain says where; the user is told why: no object pixel was drawn (the model
    // lies outside the view, behind the camera, or is seen edge-on).
    if (!mask->Rectangle()->is_Valid() || mask->Area() == 0)
        Refuse("Nothing of the model is visible in this view: it lies outside the view or is seen edge-on.");
    return Fail(function, "mask_pt->Create() failed");
}

bool KxCOrvaneDriver::Parameterize_Step(const char* function, KxCMeshItem* item)
{
    if (!item || !item->Mesh()) return false;
    KxCGEMap& gemap = *KxCGEMap::InstancePtr();
    gemap.Trick() = true;
    if (!gemap.Parameterize(item->Mesh(), item->DecalCntr(), &item->MeshParam().Decal()))
        return Fail(function, "parameterizer->Parameterize() failed");
    return true;
}

bool KxCOrvaneDriver::Texture_Step(const char* function, KxCAppItem* app, KxCMeshItem* item)
{
    if (!app || !item || !item->Mesh()) return false;
    KxCTexturer& texturer = *KxCRandomTexturer::InstancePtr();
    if (!texturer.Texture(item->Mesh(), item->DecalCntr(), {}, app->TextureIDs()))
        return Fail(function, "texturer->Texture() failed");
    return true;
}

bool KxCOrvaneDriver::Analyze_Step(const char* function, KxCMeshItem* item, bool video)
{
    if (!item || !item->DecalCntr()) return false;
    item->set_DecalGridCntr(new KxCDecalGCntr);
    // A frame of a video has no unmerged grids.
    item->set_DecalGridCntr2(video ? nullptr : new KxCDecalGCntr);
    KxUtils::Clear_Ptr_Vector(item->WindowGridCntrs());
    KxCAnalyzer& analyzer = video ? static_cast<KxCAnalyzer&>(*KxCAnalyzerOV::InstancePtr())
                                  : static_cast<KxCAnalyzer&>(*KxCAnalyzerOI::InstancePtr());
    // A quilt cuts its own windows from the drawn picture: the splat grids' are not needed.
    const bool quilted = mp_AppItem && mp_AppItem->AppParam().StampGrid().Quilt().Enabled();
    if (!analyzer.Analyze(item->DecalCntr(), item->DecalGridCntr(), item->DecalGridCntr2(),
                          quilted ? nullptr : &item->WindowGridCntrs(),
                          item->SampleMask(), &item->MeshParam().DecalGrid()))
        return Fail(function, "analyzer->Analyze() failed");
    return true;
}

namespace {

/// Side of the lattice tiles that show a carried background.
constexpr int kLattice_Block = 64;

/// The quilt's settings for an object of the given size (pixels of its larger side).
KxCQuiltOptions Quilt_Options(const KxCQuiltParam& q, double object_size)
{
    KxCQuiltOptions o;
    // Patches are cut from the object drawn at the background's scale, so they scale with it.
    o.Patch = std::max(4, static_cast<int>(std::lround(q.Patch_Ratio() * q.Scale() * object_size)));
    o.Overlap = static_cast<int>(std::lround(q.Overlap_Ratio() * o.Patch));
    o.Candidates = q.Candidates();
    o.Tolerance = q.Tolerance();
    o.Context_Weight = q.Context_Weight();
    o.Density_Pull = q.Density_Pull();
    o.Ink_Ratio = q.Ink_Ratio();
    o.Scale = q.Scale();
    o.Source_Coverage = q.Source_Coverage();
    o.Reuse_Weight = q.Reuse_Weight();
    return o;
}

} // namespace

bool KxCOrvaneDriver::Quilt_Step(const char* function, KxCAppItem* app, KxCMeshItem* item)
{
    KxCSampleMask* mask = item->SampleMask();
    if (!mask || !mask->is_Valid()) return Fail(function, "no object to cut patches from");
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    const cv::Mat ink = Draw_Object_Ink(*app);
    cv::Mat object;
    cv::flip(View_Object_Image(*mask, vp), object, 0);
    const KxCGrid& rect = *mask->Rectangle();
    const KxCQuiltParam& param = app->AppParam().StampGrid().Quilt();
    const double size = std::max(rect.Width(), rect.Height());
    KxCQuiltOptions options = Quilt_Options(param, size);
    AppGlobal::Reseed();
    KxCQuiltInput input = Quilt_Input(ink, object, param, size, options.Patch);
    // A video frame keeps the background of the frame before, but near the object.
    const bool carry = app->Last_Quilt().size() == ink.size();
    if (carry) Carry_Background(input, app->Last_Quilt(), app->Last_Object(), options.Patch / 2);
    KxCQuilt quilt;
    // A thin object may hold no patch of the asked size: smaller ones then.
    while (!Quilt(input, options, quilt)) {
        if (options.Patch <= 4) return Fail(function, "the object holds no patch to quilt with");
        options.Patch = std::max(4, options.Patch / 2);
        options.Overlap = std::min(options.Overlap, options.Patch / 2);
    }
    auto* windows = new KxCWndGCntr;
    auto* stamps = new KxCStampGCntr;
    stamps->Exact() = true;
    // A carried background belongs to no tile of this quilt: stamps of a lattice then show it.
    Make_Quilt_Stamps(carry ? Lattice_Tiles(quilt.Picture, input.Fixed, kLattice_Block) : quilt.Tiles, vp, *windows,
                      *stamps);
    app->Last_Quilt() = quilt.Picture;
    app->Last_Object() = input.Fixed;
    KxUtils::Clear_Ptr_Vector(item->WindowGridCntrs());
    item->WindowGridCntrs().push_back(windows);
    app->StampGridCntrs().push_back(stamps);
    return true;
}

bool KxCOrvaneDriver::Stamp_Step(const char* function, KxCAppItem* app, KxCMeshItem* item)
{
    if (!app || !item) return false;
    KxUtils::Clear_Ptr_Vector(app->StampGridCntrs());
    if (app->AppParam().StampGrid().Quilt().Enabled()) return Quilt_Step(function, app, item);
    KxCStamper& stamper = *KxCStamperCPP::InstancePtr();
    if (!stamper.Stamp(&item->WindowGridCntrs(), &app->StampGridCntrs(), item->SampleMask(),
                       &app->AppParam().StampGrid()))
        return Fail(function, "stamper->Stamp() failed");
    return true;
}

} // namespace OrvaneImage
