#pragma once
// Loading one mesh file as a model of the tool: the load option built from
// the user's load options, and the preparation every loaded model gets.
#include <memory>
#include <optional>
#include <string>

#include "analysis/KxCAppMesh.h"
#include "mesh/KxCIOOption.h"
#include "params/KxCAppProp.h"

namespace OrvaneImage {

/// The load options of a still model, as the still-image open sets them: centred,
/// normalised, dropped onto the ground, no buffer object.
KxCIOProp Still_Image_Options();

/// The load options of an animation, as the animation open sets them: positions as stored
/// (not centred, not normalised), dropped onto the ground, no buffer object, no frames
/// interpolated between keyframes.
KxCAIOProp Animation_Options();

/// The read option of a model: the enlarged box always; a buffer object when
/// the options ask for one and the GL driver offers it; centring; scale 1 when normalising;
/// the working band and the up axis of the options.
KxMesh::KxCIOOption Model_IO_Option(const KxCIOProp& io, bool vbo_offered);

/// The band of relative edge lengths the options ask the working mesh to lie in: an
/// octave around Working_Edge; none for Keep (or a Working_Edge that is not in (0, 1)).
std::optional<KxMesh::KxCEdgeBand> Working_Band(const KxCIOProp& io);

/// Reads a model file into a new analysed mesh drawn with triangle strips, brings
/// it to its working resolution, drops it onto the ground when asked, and prepares
/// it for the generation steps (edge statistics, KD-tree, scratch flags); the clip asked for
/// is evaluated and kept with the mesh (File_Animation). The mesh goes into mesh; a failure
/// says why the file cannot be read, and leaves mesh null.
KxCStatus Load_Model_Mesh(const std::string& path, const KxCIOProp& io, bool vbo_offered,
                          std::unique_ptr<KxCAppMesh>& mesh, const KxMesh::KxCClipRequest& clip = {});

} // namespace OrvaneImage
