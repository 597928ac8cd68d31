/*
 * Holds the analysed mesh's derived data and the operations that build or discard it. Preprocess
 * walks every live edge once to fill the edge statistics, and Request_KDTree indexes the current
 * positions. The Apply_XForm overloads resolve property names through Lookup and pass a per-point
 * operation to Transform_Points, which writes every vertex and refreshes the vertex buffer.
 * Apply_Gravity combines the bounding box with a translation and records the shift in the
 * placement.
 */
#include "analysis/KxCAppMesh.h"

#include <algorithm>

#include "mesh/KxCMeshKernel.h"
#include "util/KxDebug.h"
#include "analysis/KxCKDtree.h"

namespace OrvaneImage {

KxCAppMesh::KxCAppMesh() : KxCMesh() { Initialize(); }

KxCAppMesh::KxCAppMesh(KxMesh::KxCMeshKernel* kernel) : KxCMesh(kernel) { Initialize(); }

// Release_KDTree nulls its pointer after deleting it, so a tree released earlier is not freed a
// second time here.
KxCAppMesh::~KxCAppMesh()
{
    m_MaxVertexEdges.clear();
    Release_KDTree();
    m_VertexFlags.clear();
    m_FaceFlags.clear();
    Release_TriMesh();
    Release_Curvature();
    Release_Silhouette();
    Release_Shade();
    Release_Importance();
    release_vertex_colors();
    Release_Animation();
}

void KxCAppMesh::Initialize()
{
    m_MaxEdge = m_MinEdge = m_AvgEdge = 0.0;
    m_MaxVertexEdges.clear();
    m_VertexFlags.clear();
    m_FaceFlags.clear();
    mp_KDTree = nullptr;
    mp_TriMesh = nullptr;
    m_VCurv_Prop.reset();
    m_VSilho_Prop.reset();
    m_VShade_Prop.reset();
    m_VShade2_Prop.reset();
    m_VImptn_Prop.reset();
    m_VImptn2_Prop.reset();
    m_Keys.clear();
    m_Frames.clear();
    m_InterFrames = 0;
    m_FrameIdx = 0;
    // Every analysed mesh carries vertex colours: the importance display and the sampler paint them.
    request_vertex_colors();
}

void KxCAppMesh::Preprocess()
{
    // Sentinels let the first edge set both extremes. With no live edges they stay at -1e+06 and
    // 1e+06.
    m_MaxEdge = -1e+06;
    m_MinEdge = 1e+06;
    m_AvgEdge = 0.0;
    // Each vertex starts at -1e+06 and keeps that value when no live edge touches it.
    m_MaxVertexEdges.assign(n_vertices(), -1e+06);
    const bool status = has_edge_status();
    std::size_t counted = 0;
    for (auto e : all_edges()) {
        // Deleted edges are skipped only when the status attribute exists. Without it, every edge
        // is measured.
        if (status && this->status(e).deleted()) continue;
        const auto h = halfedge_handle(e, 0);
        const auto a = from_vertex_handle(h), b = to_vertex_handle(h);
        // Lengths come from the current positions, so the statistics go stale after a transform
        // until Preprocess runs again.
        const double len = (property(m_VPoint_Prop, a) - property(m_VPoint_Prop, b)).norm();
        m_MaxEdge = std::max(m_MaxEdge, len);
        m_MinEdge = std::min(m_MinEdge, len);
        m_AvgEdge += len;
        m_MaxVertexEdges[a.idx()] = std::max(m_MaxVertexEdges[a.idx()], len);
        m_MaxVertexEdges[b.idx()] = std::max(m_MaxVertexEdges[b.idx()], len);
        ++counted;
    }
    // A mesh without edges has no average edge; 0 rather than a division by zero.
    m_AvgEdge = counted ? m_AvgEdge / static_cast<double>(counted) : 0.0;
}

void KxCAppMesh::Request_KDTree()
{
    // A new tree is made even for an empty mesh. With no vertices or no position property it stays
    // unbuilt, but get_KDTreePtr still returns non-null.
    Release_KDTree();
    mp_KDTree = new KxUtils::KxCKDtree();
    if (n_vertices() == 0 || !m_VPoint_Prop.is_valid()) return;
    // Reads the positions as one flat run of three doubles per vertex, so tree point i is vertex
    // i.
    mp_KDTree->Build_Tree(property(m_VPoint_Prop).data_vector().data()->data(), static_cast<int>(n_vertices()), 3);
}

void KxCAppMesh::Release_KDTree()
{
    delete mp_KDTree;
    mp_KDTree = nullptr;
}

void KxCAppMesh::Clear_Vertex_Flags()
{
    // A mismatch, such as vertices added since Request_Vertex_Flags, is reported and the vector is
    // neither resized nor cleared.
    if (m_VertexFlags.size() != n_vertices()) {
        Throw_Debug_Msg("KxCAppMesh", "Clear_Vertex_Flags", "Invalid size of vertex flags");
        return;
    }
    std::fill(m_VertexFlags.begin(), m_VertexFlags.end(), 0);
}

bool KxCAppMesh::Lookup(const std::string& destination, const std::string& source, KxMesh::KxVec3Prop& d,
                        KxMesh::KxVec3Prop& s) const
{
    // Short-circuits: when destination is missing, source is not looked up and both handles stay
    // as passed.
    return get_property_handle(d, destination) && get_property_handle(s, source);
}

template <class Op>
void KxCAppMesh::Transform_Points(KxMesh::KxVec3Prop destination, KxMesh::KxVec3Prop source, Op op)
{
    if (!destination.is_valid() || !source.is_valid()) {
        Throw_Debug_Msg("KxCAppMesh", "Apply_XForm", "Invalid vertex property handle");
        return;
    }
    // Destination and source may be the same property, as in Apply_Gravity. Each vertex reads its
    // source before its destination is written.
    for (auto v : vertices()) property(destination, v) = op(property(source, v));
    if (has_VBO()) Update_VBO(1);
}

void KxCAppMesh::Apply_XForm(const KxCMatrix4d& m, KxMesh::KxVec3Prop destination, KxMesh::KxVec3Prop source)
{
    Transform_Points(destination, source, [&m](const KxUtils::Vec3d& p) { return m.Transform_Point(p); });
}

void KxCAppMesh::Apply_XForm(const KxUtils::Vec3d& t, KxMesh::KxVec3Prop destination, KxMesh::KxVec3Prop source)
{
    Transform_Points(destination, source, [&t](const KxUtils::Vec3d& p) { return p + t; });
}

void KxCAppMesh::Apply_XForm(const KxCMatrix4d& m, const std::string& destination, const std::string& source)
{
    KxMesh::KxVec3Prop d, s;
    // The result is ignored. An unresolved name leaves an invalid handle, which Transform_Points
    // reports before writing anything.
    Lookup(destination, source, d, s);
    Apply_XForm(m, d, s);
}

void KxCAppMesh::Apply_XForm(const KxUtils::Vec3d& t, const std::string& destination, const std::string& source)
{
    KxMesh::KxVec3Prop d, s;
    Lookup(destination, source, d, s);
    Apply_XForm(t, d, s);
}

void KxCAppMesh::Apply_Gravity()
{
    Update_AABB(false);
    if (!mp_AABB) return;
    const double y0 = mp_AABB->MinPoint()[1], y1 = mp_AABB->MaxPoint()[1];
    // When y0 <= y1 this equals -y0. For example, with y0 = 2 and y1 = 6 it is 2 - 4 = -2, which
    // puts the lowest point at 0.
    const double dy = std::abs(y1 - y0) * 0.5 - (y0 + y1) * 0.5;
    const KxUtils::Vec3d shift(0, dy, 0);
    Apply_XForm(shift, "v:points", "v:points");
    // Added to the placement's shift, so repeated calls accumulate their moves there.
    m_Placement.Shift += shift;
    // Recomputed so the box matches the shifted positions.
    Update_AABB(false);
}

} // namespace OrvaneImage
