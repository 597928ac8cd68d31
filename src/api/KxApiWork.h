#pragma once
// What the library's calls share on the way to a picture: the settings in
// their sets, the summary sets and seed of the options, the view's camera and
// light, and a made picture taken into its public form.
#include <string>
#include <vector>

#include "api/KxApiContext.h"
#include "params/KxCAppProp.h"
#include "params/KxCSummaryParams.h"
#include "params/KxParamRoots.h"
#include "pipeline/items/KxCAppItem.h"
#include "ui/KxOGLPanelControl.h"

namespace orvane::detail {

/// A panel's pose: its camera and trackball.
struct KxCPanelPose {
    KxOGLPanel::KxCCamera Camera;
    KxOGLPanel::KxCTrackball Trackball;
};

/// Every set a setting may name, fresh, as a freshly loaded still model has them.
struct KxCFreshSets {
    OrvaneImage::KxCMeshParam MeshParam;
    OrvaneImage::KxCAppParam AppParam;
    OrvaneImage::KxCMeshProp MeshProp;
    OrvaneImage::KxCAppProp AppProp;
    OrvaneImage::KxCAnimeProp AnimeProp;
    OrvaneImage::KxCIOProp IOProp;
    OrvaneImage::KxCAIOProp AIOProp;
    OrvaneImage::KxCOIParam OIParam;
    OrvaneImage::KxCOVParam OVParam;

    OrvaneImage::KxCParamRoots Roots()
    {
        return {&MeshParam, &AppParam, &MeshProp, &AppProp, &AnimeProp, &IOProp, &AIOProp, &OIParam, &OVParam};
    }
};

/// Which sets a setting may name.
enum class KxEnumSettings {
    Load,     ///< the load options, IOProp and AIOProp
    Generate, ///< every set but the load options
    Any,      ///< every set
};

/// Done, or the usage failure "setting 'PATH=VALUE': why" of the first setting that names no
/// value, has a bad value or names a set outside sets; the settings are tried on fresh sets.
KxCStatus Check_Settings(const std::vector<std::string>& settings, KxEnumSettings sets);

/// Applies, in order, the settings whose set is among roots (the others are left for their
/// sets); a failure as Check_Settings words it.
KxCStatus Apply_Settings(const std::vector<std::string>& settings, const OrvaneImage::KxCParamRoots& roots);

/// The load options' resolution and up axis as settings of the set root ("IOProp" or
/// "AIOProp"), followed by their settings; a usage failure names a bad resolution or axis.
KxCStatus Load_Settings(const LoadOptions& options, const std::string& root, std::vector<std::string>& settings);

/// Fills io and aio with a still model's and an animation's load options, then applies the
/// load options (their resolution and up axis going to the set root, "IOProp" or "AIOProp");
/// a failure is a usage error.
KxCStatus Load_Sets(const LoadOptions& options, const std::string& root, OrvaneImage::KxCIOProp& io,
                    OrvaneImage::KxCAIOProp& aio);

/// Fills the driver's summary sets afresh for the options (composition, difficulty, best-of),
/// seeds the context's random steps with the options' seed and applies the settings of the
/// summary sets.
KxCStatus Prepare_Summary(OrvaneImage::KxCOrvaneDriver& driver, const Options& options);

/// The roots of the sets an item owns.
OrvaneImage::KxCParamRoots Item_Roots(OrvaneImage::KxCAppItem& item);

/// Points the main view and the light panel as the view asks: the model's box framed at yaw
/// and pitch (or the model's own pose, or the view's file), the light from a key light (or the
/// model's own pose, or the view's file); then the light panel's paint passes the light on to
/// the item and repaints the main view. A failure names a view file that cannot be read.
KxCStatus Place_View(ContextImpl& context, const View& view, OrvaneImage::KxCAppItem& item,
                     const KxCPanelPose* model_camera, const KxCPanelPose* model_light);

/// The pose of a panel in public form.
Pose To_Pose(const KxOGLPanel::KxOGLPanelControl& panel);

/// Takes what the item now holds into picture: the picture its mode draws, the object's
/// mask, the counts, the step times, the poses and the parameters.
void Take_Picture(ContextImpl& context, OrvaneImage::KxCAppItem& item, Picture& picture);

/// The rows of a parameter tree in public form.
std::vector<Parameter> To_Parameters(const OrvaneImage::KxCPropTree& tree);

/// An item lent to the driver for a call: made its current item, and handed back on leaving.
class KxCItemLease {
public:
    KxCItemLease(ContextImpl& context, std::unique_ptr<OrvaneImage::KxCAppItem>& item);
    ~KxCItemLease();
    KxCItemLease(const KxCItemLease&) = delete;
    KxCItemLease& operator=(const KxCItemLease&) = delete;

private:
    ContextImpl& m_Context;
    std::unique_ptr<OrvaneImage::KxCAppItem>& m_Item;
};

} // namespace orvane::detail
