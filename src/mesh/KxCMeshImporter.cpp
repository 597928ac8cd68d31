/*
 * Wraps the mesh library's importer so that each vertex in the mesh knows which vertex the file
 * declared, and each face knows which file face it came from. Declared vertices index themselves
 * in m_Source. add_face refuses corners that are not declared vertices, records each face's
 * corners as source indices in m_Corners, with the end offsets in m_Starts, and adds it through
 * Link. Link copies sources for the vertices the library splits off. Rebuild replays the record
 * onto a cleaned mesh with chosen orientations, and Adopt_Faces replaces the record with the
 * mesh's current faces. Every setter hands the handles it writes to Guarded.
 */
#include "mesh/KxCMeshImporter.h"

#include <algorithm>

namespace KxMesh {

using VH = KxCMeshImporter::VH;
using HH = KxCMeshImporter::HH;
using EH = KxCMeshImporter::EH;
using FH = KxCMeshImporter::FH;
using OpenMesh::Vec2f;
using OpenMesh::Vec3d;
using OpenMesh::Vec3f;
using OpenMesh::Vec3uc;
using OpenMesh::Vec4f;
using OpenMesh::Vec4uc;

VH KxCMeshImporter::Declared(VH v)
{
    ++m_Vertices;
    // A declared vertex's source is its own slot in m_Declared, so m_Declared[m_Source[v]]==v
    // holds only for declared vertices.
    m_Source.push_back(static_cast<int>(m_Declared.size()));
    m_Declared.push_back(v);
    return v;
}

VH KxCMeshImporter::add_vertex() { return Declared(Base::add_vertex()); }
VH KxCMeshImporter::add_vertex(const Vec3f& p) { return Declared(Base::add_vertex(p)); }
VH KxCMeshImporter::add_vertex(const Vec3d& p) { return Declared(Base::add_vertex(p)); }

FH KxCMeshImporter::add_face(const VHandles& corners)
{
    // Only vertices the file declared: copies the library made of corners are no index the
    // file may name, whether they come before or after a vertex declared later.
    bool valid = corners.size() >= 3;
    for (const VH& v : corners)
        valid = valid && m_Mesh.is_valid_handle(v) && m_Declared[static_cast<std::size_t>(m_Source[v.idx()])] == v;
    if (!valid) {
        ++m_Bad;
        return FH();
    }
    // m_Starts gets its leading 0 once. A triangle followed by a quad gives starts 0, 3, 7.
    if (m_Starts.empty()) m_Starts.push_back(0);
    for (const VH& v : corners) m_Corners.push_back(m_Source[v.idx()]);
    m_Starts.push_back(m_Corners.size());
    return Link(corners, static_cast<int>(Faces()) - 1);
}

FH KxCMeshImporter::Link(const VHandles& corners, int source)
{
    // The count before the add marks the vertices the library creates for this face.
    const std::size_t vertices = m_Mesh.n_vertices();
    const FH f = Base::add_face(corners);
    if (!f.is_valid()) {
        // A face the library refuses stays in the record and is only counted.
        ++m_Dropped;
        return f;
    }
    // A face the library had to separate got copies of its corners, in their order.
    for (std::size_t k = vertices; k < m_Mesh.n_vertices(); ++k) m_Source.push_back(m_Source[corners[k - vertices].idx()]);
    // Every face this call adds takes the file face's index as its source.
    m_Face_Source.resize(m_Mesh.n_faces(), source);
    return f;
}

std::vector<int> KxCMeshImporter::Face(std::size_t i) const
{
    // i must be less than the number of recorded faces, since m_Starts[i+1] is read.
    return std::vector<int>(m_Corners.begin() + static_cast<long>(m_Starts[i]),
                            m_Corners.begin() + static_cast<long>(m_Starts[i + 1]));
}

void KxCMeshImporter::Adopt_Faces()
{
    m_Corners.clear();
    // After this, face i of the record is mesh face i, and its source is its own index.
    m_Starts.assign(1, 0);
    m_Face_Source.clear();
    for (auto f : m_Mesh.faces()) {
        for (auto v : m_Mesh.fv_range(f)) m_Corners.push_back(m_Source[v.idx()]);
        m_Starts.push_back(m_Corners.size());
        m_Face_Source.push_back(f.idx());
    }
}

void KxCMeshImporter::Rebuild(const std::vector<char>& reversed)
{
    std::vector<Vec3d> points;
    points.reserve(m_Declared.size());
    // The declared positions are saved before clean empties the mesh.
    for (const VH& v : m_Declared) points.push_back(m_Mesh.point(v));
    m_Mesh.clean();
    m_Vertices = m_Bad = m_Dropped = 0;
    m_Source.clear();
    m_Declared.clear();
    m_Face_Source.clear();
    // Re-declaring the vertices in the same order keeps each recorded source index naming the same
    // vertex.
    for (const Vec3d& p : points) add_vertex(p);
    VHandles corners;
    for (std::size_t i = 0; i < Faces(); ++i) {
        corners.clear();
        for (int c : Face(i)) corners.push_back(m_Declared[static_cast<std::size_t>(c)]);
        // Faces past the end of reversed keep their orientation.
        if (i < reversed.size() && reversed[i]) std::reverse(corners.begin(), corners.end());
        // Link rather than add_face: the record is neither checked again nor appended to.
        Link(corners, static_cast<int>(i));
    }
}

void KxCMeshImporter::add_face_texcoords(FH f, VH v, const std::vector<Vec2f>& t)
{
    Guarded([&] { Base::add_face_texcoords(f, v, t); }, f, v);
}

void KxCMeshImporter::add_face_texcoords(FH f, VH v, const std::vector<Vec3f>& t)
{
    Guarded([&] { Base::add_face_texcoords(f, v, t); }, f, v);
}

void KxCMeshImporter::set_face_texindex(FH f, int id) { Guarded([&] { Base::set_face_texindex(f, id); }, f); }
void KxCMeshImporter::set_point(VH v, const Vec3f& p) { Guarded([&] { Base::set_point(v, p); }, v); }
void KxCMeshImporter::set_halfedge(VH v, HH h) { Guarded([&] { Base::set_halfedge(v, h); }, v); }
void KxCMeshImporter::set_normal(VH v, const Vec3f& n) { Guarded([&] { Base::set_normal(v, n); }, v); }
void KxCMeshImporter::set_normal(VH v, const Vec3d& n) { Guarded([&] { Base::set_normal(v, n); }, v); }
void KxCMeshImporter::set_color(VH v, const Vec3uc& c) { Guarded([&] { Base::set_color(v, c); }, v); }
void KxCMeshImporter::set_color(VH v, const Vec4uc& c) { Guarded([&] { Base::set_color(v, c); }, v); }
void KxCMeshImporter::set_color(VH v, const Vec3f& c) { Guarded([&] { Base::set_color(v, c); }, v); }
void KxCMeshImporter::set_color(VH v, const Vec4f& c) { Guarded([&] { Base::set_color(v, c); }, v); }
void KxCMeshImporter::set_texcoord(VH v, const Vec2f& t) { Guarded([&] { Base::set_texcoord(v, t); }, v); }
void KxCMeshImporter::set_texcoord(VH v, const Vec3f& t) { Guarded([&] { Base::set_texcoord(v, t); }, v); }
void KxCMeshImporter::set_status(VH v, const Status& s) { Guarded([&] { Base::set_status(v, s); }, v); }
// Setting a next also sets the next's previous: both are written to.
void KxCMeshImporter::set_next(HH h, HH next) { Guarded([&] { Base::set_next(h, next); }, h, next); }

void KxCMeshImporter::set_face(HH h, FH f) { Guarded([&] { Base::set_face(h, f); }, h); }

void KxCMeshImporter::set_texcoord(HH h, const Vec2f& t) { Guarded([&] { Base::set_texcoord(h, t); }, h); }
void KxCMeshImporter::set_texcoord(HH h, const Vec3f& t) { Guarded([&] { Base::set_texcoord(h, t); }, h); }
void KxCMeshImporter::set_status(HH h, const Status& s) { Guarded([&] { Base::set_status(h, s); }, h); }
void KxCMeshImporter::set_color(EH e, const Vec3uc& c) { Guarded([&] { Base::set_color(e, c); }, e); }
void KxCMeshImporter::set_color(EH e, const Vec4uc& c) { Guarded([&] { Base::set_color(e, c); }, e); }
void KxCMeshImporter::set_color(EH e, const Vec3f& c) { Guarded([&] { Base::set_color(e, c); }, e); }
void KxCMeshImporter::set_color(EH e, const Vec4f& c) { Guarded([&] { Base::set_color(e, c); }, e); }
void KxCMeshImporter::set_status(EH e, const Status& s) { Guarded([&] { Base::set_status(e, s); }, e); }
void KxCMeshImporter::set_normal(FH f, const Vec3f& n) { Guarded([&] { Base::set_normal(f, n); }, f); }
void KxCMeshImporter::set_normal(FH f, const Vec3d& n) { Guarded([&] { Base::set_normal(f, n); }, f); }
void KxCMeshImporter::set_color(FH f, const Vec3uc& c) { Guarded([&] { Base::set_color(f, c); }, f); }
void KxCMeshImporter::set_color(FH f, const Vec4uc& c) { Guarded([&] { Base::set_color(f, c); }, f); }
void KxCMeshImporter::set_color(FH f, const Vec3f& c) { Guarded([&] { Base::set_color(f, c); }, f); }
void KxCMeshImporter::set_color(FH f, const Vec4f& c) { Guarded([&] { Base::set_color(f, c); }, f); }
void KxCMeshImporter::set_status(FH f, const Status& s) { Guarded([&] { Base::set_status(f, s); }, f); }

namespace {

bool Halfedges_Hold(const KxCMesh& m)
{
    for (auto h : m.halfedges()) {
        const HH next = m.next_halfedge_handle(h);
        // Each next's previous must lead back, which is the closed-loop condition Faces_Hold
        // relies on.
        if (!m.is_valid_handle(next) || m.prev_halfedge_handle(next) != h) return false;
        if (!m.is_valid_handle(m.to_vertex_handle(h))) return false;
        const FH f = m.face_handle(h);
        if (f.is_valid() && !m.is_valid_handle(f)) return false;
    }
    return true;
}

// With every next's previous in place the halfedges fall into closed loops; a face's loop
// must be its own all round and a triangle at least.
bool Faces_Hold(const KxCMesh& m)
{
    // The bound stops a loop that never returns to its first halfedge.
    const std::size_t most = m.n_halfedges();
    for (auto f : m.faces()) {
        const HH first = m.halfedge_handle(f);
        if (!m.is_valid_handle(first)) return false;
        std::size_t n = 0;
        HH h = first;
        do {
            if (m.face_handle(h) != f || ++n > most) return false;
            h = m.next_halfedge_handle(h);
        } while (h != first);
        if (n < 3) return false;
    }
    return true;
}

bool Vertices_Hold(const KxCMesh& m)
{
    for (auto v : m.vertices()) {
        const HH h = m.halfedge_handle(v);
        // A vertex with no halfedge, an isolated one, passes the check.
        if (h.is_valid() && (!m.is_valid_handle(h) || m.from_vertex_handle(h) != v)) return false;
    }
    return true;
}

} // namespace

bool Topology_Holds(const KxCMesh& mesh)
{
    // Short-circuit order matters: the face walk is only sound once the halfedge links are known
    // to hold.
    return Halfedges_Hold(mesh) && Faces_Hold(mesh) && Vertices_Hold(mesh);
}

} // namespace KxMesh
