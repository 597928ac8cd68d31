#pragma once
// Simplification of a triangle mesh by halfedge collapses, shortest edge first:
// a collapse removes one endpoint and leaves the other where it was, so the
// survivors are vertices of the input with their positions. The surface stays
// manifold (the link condition), boundaries keep their vertices off the inside,
// and no face turns over. Of the two endpoints, the one whose removal changes
// the surface and its boundary less (plane quadrics) goes.
//
// It works on plain arrays, one pass over a priority queue: the general-purpose
// decimaters at hand took seconds on a scan of a few hundred thousand vertices.
#include <array>
#include <vector>

#include "mesh/KxMeshTraits.h"

namespace KxMesh {

/// What a simplification kept.
struct KxCCollapseResult {
    std::vector<int> Survivors;               ///< input indices of the vertices left, increasing
    std::vector<std::array<int, 3>> Faces;    ///< the faces left, over indices into Survivors
};

/// Collapses edges shorter than max_length, shortest first, as far as the rules above
/// allow and until only keep vertices are left. faces are triangles over points,
/// consistently oriented; vertices no face uses are kept as they are.
KxCCollapseResult Collapse_Short_Edges(const std::vector<OpenMesh::Vec3d>& points,
                                       const std::vector<std::array<int, 3>>& faces, double max_length,
                                       std::size_t keep);

} // namespace KxMesh
