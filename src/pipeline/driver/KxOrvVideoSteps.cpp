// The five steps of a video frame: the still steps but for the samplers (random
// for a first frame, motion later) and the video analyzer without unmerged grids.
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "sampling/KxCMotionSampler.h"
#include "sampling/KxCRandomSampler.h"

namespace OrvaneImage {

bool KxCOrvaneDriver::OrvVideo_Create(KxCAppItem* app, KxCMeshItem* mesh, bool first_frame)
{
    if (!app || !mesh) return false;
    static const char* const names[5] = {"OrvVideo_Sample", "OrvVideo_Parameterize", "OrvVideo_Texture",
                                         "OrvVideo_Analyze", "OrvVideo_Stamp"};
    const KxCStep steps[5] = {[=] { return OrvVideo_Sample(mesh, first_frame); },
                              [=] { return OrvVideo_Parameterize(mesh); }, [=] { return OrvVideo_Texture(app, mesh); },
                              [=] { return OrvVideo_Analyze(mesh); }, [=] { return OrvVideo_Stamp(app, mesh); }};
    return Run_Steps("OrvVideo_Create", names, steps);
}

bool KxCOrvaneDriver::OrvVideo_Sample(KxCMeshItem* item, bool first_frame)
{
    if (!item || !item->Mesh()) return false;
    // With no splat to move (a first frame that failed before sampling, say) nothing could
    // ever be drawn again: such a frame samples afresh too.
    const bool fresh = first_frame || !item->DecalCntr() || item->DecalCntr()->Decals().empty();
    if (!Begin_Sample("OrvVideo_Sample", item, fresh)) return false;
    KxCSampler& sampler = fresh ? static_cast<KxCSampler&>(*KxCRandomSampler::InstancePtr())
                                : static_cast<KxCSampler&>(*KxCMotionSampler::InstancePtr());
    KxCMeshParam& p = item->MeshParam();
    if (!sampler.Sample(item->Mesh(), item->SampleMask(), item->DecalCntr(), &p.Sample(), &p.Decal()))
        return Fail("OrvVideo_Sample", "sampler->Sample() failed");
    return true;
}

bool KxCOrvaneDriver::OrvVideo_Parameterize(KxCMeshItem* item)
{
    return Parameterize_Step("OrvVideo_Parameterize", item);
}

bool KxCOrvaneDriver::OrvVideo_Texture(KxCAppItem* app, KxCMeshItem* item)
{
    return Texture_Step("OrvVideo_Texture", app, item);
}

bool KxCOrvaneDriver::OrvVideo_Analyze(KxCMeshItem* item) { return Analyze_Step("OrvVideo_Analyze", item, true); }

bool KxCOrvaneDriver::OrvVideo_Stamp(KxCAppItem* app, KxCMeshItem* item)
{
    return Stamp_Step("OrvVideo_Stamp", app, item);
}

} // namespace OrvaneImage
