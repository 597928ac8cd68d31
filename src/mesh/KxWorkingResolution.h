#pragma once
// The working resolution of a mesh: the splat sizes and sampler spacings are
// multiples of the average edge length, so a mesh is brought to the edge length
// the defaults are made for before it is analysed. A finer mesh is simplified by
// halfedge collapses (the survivors keep their positions and their order), a
// coarser one has every triangle split into four at its edge midpoints, then is
// simplified to the target if the splits overshot it.
// The change is kept as a map from the mesh as read, so that the keyframes of an
// animation, read from files of the same connectivity, get the very same change.
#include <array>
#include <cstddef>
#include <vector>

#include "mesh/KxCIOOption.h"
#include "mesh/KxMeshTraits.h"

namespace KxMesh {

class KxCMesh;

/// Each vertex of a working mesh as a blend of at most three vertices of the mesh
/// as read (one for a survivor of simplification, two or three for a midpoint).
class KxCVertexMap {
public:
    struct Blend {
        std::array<int, 3> Source{-1, -1, -1};
        std::array<double, 3> Weight{0.0, 0.0, 0.0};
    };

    /// The identity map of a mesh as read (no blends are stored for it).
    void Reset(std::size_t vertices, std::size_t faces);
    /// Vertices and faces of the mesh the map starts from.
    std::size_t Source_Vertices() const { return m_Source_Vertices; }
    std::size_t Source_Faces() const { return m_Source_Faces; }
    /// True when the working mesh is the mesh as read.
    bool Identity() const { return m_Identity; }
    /// One blend per working vertex; empty for the identity.
    const std::vector<Blend>& Blends() const { return m_Blends; }
    /// The blends to change, starting from one blend per source vertex: the map is no
    /// longer the identity.
    std::vector<Blend>& Change();

    /// The working positions of source positions (Source_Vertices of them, in order).
    std::vector<OpenMesh::Vec3d> Apply(const std::vector<OpenMesh::Vec3d>& source) const;

private:
    std::size_t m_Source_Vertices = 0;
    std::size_t m_Source_Faces = 0;
    bool m_Identity = true;
    std::vector<Blend> m_Blends;
};

/// What To_Working_Resolution did.
struct KxCResolutionReport {
    /// Remeshed: refined, then simplified back up to the target.
    enum class KxEnumAction { Kept, Simplified, Refined, Remeshed };
    KxEnumAction Action = KxEnumAction::Kept;
    std::size_t Vertices_Before = 0, Faces_Before = 0, Vertices_After = 0, Faces_After = 0;
    double Edge_Before = 0.0, Edge_After = 0.0; ///< relative average edge lengths
};

/// Average edge length over the largest side of the mesh's bounding box; 0 for a mesh without edges or size.
double Relative_Edge(const KxCMesh& mesh);

/// Brings the mesh into the band (see KxCEdgeBand), changing only its connectivity and
/// vertex set: normals, box and drawing kernel are the caller's to update. map becomes the
/// map from the mesh as it was. Refinement stops short of four million faces, whatever the
/// band. Returns what was done.
KxCResolutionReport To_Working_Resolution(KxCMesh& mesh, const KxCEdgeBand& band, KxCVertexMap& map);

} // namespace KxMesh
