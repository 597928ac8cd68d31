#pragma once
// A loaded model inside the library: its item (the analysed mesh and its
// parameter sets) with the sets as loaded, which every picture starts from,
// and the poses of the view files beside its file.
#include <memory>
#include <optional>
#include <string>

#include "api/KxApiWork.h"
#include "params/KxCAppParam.h"
#include "params/KxCMeshParam.h"
#include "params/KxCMeshProp.h"

namespace orvane::detail {

struct ModelImpl {
    /// Lets go of the item in its context (its textures are the context's GL objects).
    ~ModelImpl();

    /// The sets of the item as loaded, kept, and put back into the item (lent to the driver)
    /// before each picture so that none depends on what was made before.
    void Keep_Loaded_Sets();
    void Restore_Loaded_Sets(OrvaneImage::KxCAppItem& lent) const;

    static ModelImpl* Of(const Model& model) { return model.m_Impl.get(); }
    static void Attach(Model& model, std::shared_ptr<ModelImpl> impl) { model.m_Impl = std::move(impl); }

    std::shared_ptr<ContextImpl> context;
    Status status;
    ModelInfo info;
    std::unique_ptr<OrvaneImage::KxCAppItem> item;
    OrvaneImage::KxCMeshParam mesh_param;
    OrvaneImage::KxCAppParam app_param;
    OrvaneImage::KxCMeshProp mesh_prop;
    OrvaneImage::KxCAppProp app_prop;
    OrvaneImage::KxCAnimeProp anime_prop;
    std::optional<KxCPanelPose> camera, light; ///< from MODEL.view and MODEL_light.view
};

/// The counts, working mesh, box, edges and clips of a loaded mesh (clips counted at fps).
void Describe_Mesh(OrvaneImage::KxCAppMesh& mesh, int fps, ModelInfo& info);

} // namespace orvane::detail
