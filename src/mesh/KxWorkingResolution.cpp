#include "mesh/KxWorkingResolution.h"

#include <algorithm>
#include <cmath>

#include "mesh/KxCMesh.h"
#include "mesh/KxEdgeCollapse.h"

namespace KxMesh {

namespace {

using Blend = KxCVertexMap::Blend;

// No edge longer than this many target lengths is collapsed, however far the count is.
constexpr double kLongest = 2.0;
// Refinement stops before a mesh would pass this many faces, whatever edge was asked for:
// memory and time stay bounded (the default edge needs about 20,000 faces).
constexpr std::size_t kMost_Refined_Faces = 4'000'000;

double Largest_Side(const KxCMesh& mesh)
{
    OpenMesh::Vec3d lo, hi;
    mesh.Point_Bounds(lo, hi);
    return mesh.n_vertices() == 0 ? 0.0 : (hi - lo).max();
}

double Average_Edge(const KxCMesh& mesh)
{
    if (mesh.n_edges() == 0) return 0.0;
    double sum = 0.0;
    for (auto e : mesh.edges()) sum += mesh.calc_edge_length(e);
    return sum / static_cast<double>(mesh.n_edges());
}

/// The midpoint of two blends; both lie on one triangle of the mesh as read, so
/// together they name at most three source vertices.
Blend Midpoint(const Blend& a, const Blend& b)
{
    Blend out = a;
    for (double& w : out.Weight) w *= 0.5;
    for (int i = 0; i < 3 && b.Source[i] >= 0; ++i) {
        int k = 0;
        while (k < 3 && out.Source[k] >= 0 && out.Source[k] != b.Source[i]) ++k;
        if (k == 3) continue; // cannot happen for neighbours on one source triangle
        out.Source[k] = b.Source[i];
        out.Weight[k] += 0.5 * b.Weight[i];
    }
    return out;
}

/// Splits every triangle into four at its edge midpoints: the old vertices keep
/// their indices, edge e's midpoint becomes vertex n_vertices + e.
void Refine_Once(KxCMesh& mesh, std::vector<Blend>& blends)
{
    const int nv = static_cast<int>(mesh.n_vertices());
    std::vector<OpenMesh::Vec3d> points(mesh.n_vertices() + mesh.n_edges());
    for (auto v : mesh.vertices()) points[v.idx()] = mesh.point(v);
    blends.resize(points.size());
    for (auto e : mesh.edges()) {
        const auto h = mesh.halfedge_handle(e, 0);
        const int a = mesh.from_vertex_handle(h).idx(), b = mesh.to_vertex_handle(h).idx();
        points[nv + e.idx()] = (points[a] + points[b]) * 0.5;
        blends[nv + e.idx()] = Midpoint(blends[a], blends[b]);
    }
    std::vector<std::array<int, 6>> faces;
    faces.reserve(mesh.n_faces());
    for (auto f : mesh.faces()) {
        const auto h0 = mesh.halfedge_handle(f), h1 = mesh.next_halfedge_handle(h0), h2 = mesh.next_halfedge_handle(h1);
        faces.push_back({mesh.from_vertex_handle(h0).idx(), mesh.from_vertex_handle(h1).idx(),
                         mesh.from_vertex_handle(h2).idx(), nv + mesh.edge_handle(h0).idx(),
                         nv + mesh.edge_handle(h1).idx(), nv + mesh.edge_handle(h2).idx()});
    }
    mesh.clean();
    mesh.reserve(points.size(), points.size() + 4 * faces.size(), 4 * faces.size());
    for (const auto& p : points) mesh.add_vertex(p);
    auto add = [&mesh](int a, int b, int c) {
        mesh.add_face(OpenMesh::VertexHandle(a), OpenMesh::VertexHandle(b), OpenMesh::VertexHandle(c));
    };
    for (const auto& f : faces) {
        // Corners a b c, midpoints ab bc ca.
        add(f[0], f[3], f[5]);
        add(f[3], f[1], f[4]);
        add(f[5], f[4], f[2]);
        add(f[3], f[4], f[5]);
    }
}

/// Collapses edges shorter than max_length until keep vertices are left (see
/// Collapse_Short_Edges) and rebuilds the mesh from the survivors, whose blends they keep.
void Simplify(KxCMesh& mesh, double max_length, std::size_t keep, std::vector<Blend>& blends)
{
    std::vector<OpenMesh::Vec3d> points(mesh.n_vertices());
    for (auto v : mesh.vertices()) points[v.idx()] = mesh.point(v);
    std::vector<std::array<int, 3>> faces;
    faces.reserve(mesh.n_faces());
    for (auto f : mesh.faces()) {
        auto fv = mesh.cfv_iter(f);
        const int a = (fv++)->idx(), b = (fv++)->idx(), c = fv->idx();
        faces.push_back({a, b, c});
    }
    const KxCCollapseResult kept = Collapse_Short_Edges(points, faces, max_length, keep);
    std::vector<Blend> survivors;
    survivors.reserve(kept.Survivors.size());
    mesh.clean();
    mesh.reserve(kept.Survivors.size(), kept.Survivors.size() + kept.Faces.size(), kept.Faces.size());
    for (int v : kept.Survivors) {
        mesh.add_vertex(points[static_cast<std::size_t>(v)]);
        survivors.push_back(blends[static_cast<std::size_t>(v)]);
    }
    for (const auto& f : kept.Faces)
        mesh.add_face(OpenMesh::VertexHandle(f[0]), OpenMesh::VertexHandle(f[1]), OpenMesh::VertexHandle(f[2]));
    blends.swap(survivors);
}

} // namespace

KxCEdgeBand KxCEdgeBand::Around(double target)
{
    return KxCEdgeBand{target / 1.1, target * 1.1, target};
}

void KxCVertexMap::Reset(std::size_t vertices, std::size_t faces)
{
    m_Source_Vertices = vertices;
    m_Source_Faces = faces;
    m_Identity = true;
    m_Blends.clear();
}

std::vector<KxCVertexMap::Blend>& KxCVertexMap::Change()
{
    if (m_Identity) {
        m_Blends.assign(m_Source_Vertices, Blend());
        for (std::size_t i = 0; i < m_Source_Vertices; ++i) {
            m_Blends[i].Source[0] = static_cast<int>(i);
            m_Blends[i].Weight[0] = 1.0;
        }
        m_Identity = false;
    }
    return m_Blends;
}

std::vector<OpenMesh::Vec3d> KxCVertexMap::Apply(const std::vector<OpenMesh::Vec3d>& source) const
{
    if (m_Identity) return source;
    std::vector<OpenMesh::Vec3d> out(m_Blends.size(), OpenMesh::Vec3d(0, 0, 0));
    for (std::size_t i = 0; i < m_Blends.size(); ++i)
        for (int k = 0; k < 3 && m_Blends[i].Source[k] >= 0; ++k)
            out[i] += source[static_cast<std::size_t>(m_Blends[i].Source[k])] * m_Blends[i].Weight[k];
    return out;
}

double Relative_Edge(const KxCMesh& mesh)
{
    const double side = Largest_Side(mesh);
    return side > 0.0 ? Average_Edge(mesh) / side : 0.0;
}

KxCResolutionReport To_Working_Resolution(KxCMesh& mesh, const KxCEdgeBand& band, KxCVertexMap& map)
{
    using KxEnumAction = KxCResolutionReport::KxEnumAction;
    KxCResolutionReport report;
    report.Vertices_Before = mesh.n_vertices();
    report.Faces_Before = mesh.n_faces();
    report.Edge_Before = Relative_Edge(mesh);
    map.Reset(mesh.n_vertices(), mesh.n_faces());
    double edge = report.Edge_Before;
    if (edge > band.High) {
        report.Action = KxEnumAction::Refined;
        for (; edge > band.High && 4 * mesh.n_faces() <= kMost_Refined_Faces; edge *= 0.5)
            Refine_Once(mesh, map.Change());
    }
    if (edge > 0.0 && edge < band.Low) {
        report.Action = report.Action == KxEnumAction::Refined ? KxEnumAction::Remeshed : KxEnumAction::Simplified;
        // A surface's vertex count goes with the inverse square of its edge length; a second
        // round corrects what the collapses' unevenness made of the first estimate.
        const double side = Largest_Side(mesh);
        for (int round = 0; round < 2 && edge < band.Low; ++round) {
            const double ratio = edge / band.Target;
            const auto keep = static_cast<std::size_t>(static_cast<double>(mesh.n_vertices()) * ratio * ratio);
            Simplify(mesh, kLongest * band.Target * side, keep, map.Change());
            edge = Relative_Edge(mesh);
        }
    }
    report.Vertices_After = mesh.n_vertices();
    report.Faces_After = mesh.n_faces();
    report.Edge_After = Relative_Edge(mesh);
    return report;
}

} // namespace KxMesh
