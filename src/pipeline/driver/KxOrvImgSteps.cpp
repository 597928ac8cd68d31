// The Generate command and the five steps of a still image.
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxCQuasiSampler.h"
#include "util/KxCTimer.h"

namespace OrvaneImage {

KxCStatus KxCOrvaneDriver::Generate_Picture()
{
    // The failure is cleared first, so m_Failure at the end holds only what this run's steps
    // reported.
    Clear_Failure();
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return KxCStatus::Step("there is no model to make a picture of");
    m_MainView.Make_Current();
    auto& projector = *KxUtils::KxCOGLProjector::InstancePtr();
    projector.Init_Project();
    // Init_Project takes the current projection, and the locks hold it for every step. They are
    // released below whatever the outcome.
    projector.Project_Locked() = projector.View_Locked() = true;
    // A Best_Of above 1 goes through Generate_Best_Of with that count; otherwise there is a single
    // run.
    const bool created = m_OIParam.Best_Of() > 1 ? Generate_Best_Of(m_OIParam.Best_Of()) : Generate_Once();
    // The mode is switched to Orvane whether or not the steps succeeded.
    item->AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    m_OIParam.set_Render_Mode(KxEnumOrvaneMode::Orvane);
    // A failed step leaves no picture to show, only what the steps before it made.
    if (created) Keep_Picture(-1);
    else m_Picture.reset();
    // The composed picture shows at the view's next paint; painting it here would cost a
    // headless caller, which saves the picture by drawing it anew, a whole draw of the stamps.
    projector.Project_Locked() = projector.View_Locked() = false;
    if (created) return {};
    // A failed run with no recorded reason still returns a Step failure, so a caller never sees
    // success when nothing was created.
    return m_Failure.Ok() ? KxCStatus::Step("the picture was not made") : m_Failure;
}

bool KxCOrvaneDriver::ToolBarExecuBtn_Click() { return Generate_Picture().Ok(); }

bool KxCOrvaneDriver::Generate_Once()
{
    KxCAppItem* item = mp_AppItem.get();
    // The still picture is quilted afresh rather than keeping background from an earlier frame.
    item->Forget_Quilt();
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    timer.Start("Create orvane image");
    const bool created = OrvImg_Create(item, item->CurMeshItem());
    timer.End("Create orvane image");
    timer.ShowAll();
    return created;
}

bool KxCOrvaneDriver::OrvImg_Create(KxCAppItem* app, KxCMeshItem* mesh)
{
    if (!app || !mesh) return false;
    // The names pair with the steps by index; Run_Steps gets both five-element arrays.
    static const char* const names[5] = {"OrvImg_Sample", "OrvImg_Parameterize", "OrvImg_Texture", "OrvImg_Analyze",
                                         "OrvImg_Stamp"};
    // Each lambda captures this and the two pointers by copy, and each step's bool decides whether
    // the run goes on.
    const KxCStep steps[5] = {[=] { return OrvImg_Sample(mesh); }, [=] { return OrvImg_Parameterize(mesh); },
                              [=] { return OrvImg_Texture(app, mesh); }, [=] { return OrvImg_Analyze(mesh); },
                              [=] { return OrvImg_Stamp(app, mesh); }};
    return Run_Steps("OrvImg_Create", names, steps);
}

bool KxCOrvaneDriver::OrvImg_Sample(KxCMeshItem* item)
{
    if (!item || !item->Mesh()) return false;
    if (!Begin_Sample("OrvImg_Sample", item, true)) return false;
    KxCMeshParam& p = item->MeshParam();
    KxCDecalCntr* decals = item->DecalCntr();
    // The sampler fills decals and the sample and decal parameters. A false return stops the run
    // here.
    if (!KxCQuasiSampler::InstancePtr()->Sample(item->Mesh(), item->SampleMask(), decals, &p.Sample(), &p.Decal()))
        return Fail("OrvImg_Sample", "sampler->Sample() failed");
    // An empty container after a successful Sample gets a user message from Refuse, and Fail stops
    // the run before parameterizing.
    if (decals->Decals().empty()) {
        Refuse("The model covers too little of the view to place a splat: show it larger.");
        return Fail("OrvImg_Sample", "no splat placed");
    }
    return true;
}

bool KxCOrvaneDriver::OrvImg_Parameterize(KxCMeshItem* item) { return Parameterize_Step("OrvImg_Parameterize", item); }

bool KxCOrvaneDriver::OrvImg_Texture(KxCAppItem* app, KxCMeshItem* item)
{
    return Texture_Step("OrvImg_Texture", app, item);
}

// False selects the still analysis; the video steps pass true.
bool KxCOrvaneDriver::OrvImg_Analyze(KxCMeshItem* item) { return Analyze_Step("OrvImg_Analyze", item, false); }

bool KxCOrvaneDriver::OrvImg_Stamp(KxCAppItem* app, KxCMeshItem* item) { return Stamp_Step("OrvImg_Stamp", app, item); }

} // namespace OrvaneImage
