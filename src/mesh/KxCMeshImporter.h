#pragma once
// The importer every mesh read goes through: the library's importer with a
// count of what the file declares (vertices, faces) apart from what the
// importer makes of it, and a guard on every handle a reader uses to write
// into the mesh, since the library's own readers take element numbers
// straight from the file. Handles a reader only stores (a halfedge's face, a
// vertex's halfedge) are checked with the whole mesh by Topology_Holds.
#include <OpenMesh/Core/IO/importer/ImporterT.hh>

#include "mesh/KxCMesh.h"

namespace KxMesh {

/// A face the library cannot link without making an edge or vertex non-manifold
/// gets copies of its corners; a face with a repeated corner is dropped. Bad
/// indices, faces of fewer than three corners and any element written to out of
/// the mesh's range make the file invalid; such a call changes nothing.
class KxCMeshImporter : public OpenMesh::IO::ImporterT<KxCMesh> {
public:
    using Base = OpenMesh::IO::ImporterT<KxCMesh>;
    using VH = OpenMesh::VertexHandle;
    using HH = OpenMesh::HalfedgeHandle;
    using EH = OpenMesh::EdgeHandle;
    using FH = OpenMesh::FaceHandle;
    using Status = OpenMesh::Attributes::StatusInfo;

    explicit KxCMeshImporter(KxCMesh& mesh) : Base(mesh), m_Mesh(mesh) {}

    /// Vertices the file declares.
    long Vertices() const { return m_Vertices; }
    /// Faces with a bad index or fewer than three corners, and calls with a handle out of range.
    long Bad() const { return m_Bad; }
    /// Faces the library refused (a corner repeated).
    long Dropped() const { return m_Dropped; }

    VH add_vertex() override;
    VH add_vertex(const OpenMesh::Vec3f& p) override;
    VH add_vertex(const OpenMesh::Vec3d& p) override;
    FH add_face(const VHandles& corners) override;
    void add_face_texcoords(FH f, VH v, const std::vector<OpenMesh::Vec2f>& t) override;
    void add_face_texcoords(FH f, VH v, const std::vector<OpenMesh::Vec3f>& t) override;
    void set_face_texindex(FH f, int id) override;
    void set_point(VH v, const OpenMesh::Vec3f& p) override;
    void set_halfedge(VH v, HH h) override;
    void set_normal(VH v, const OpenMesh::Vec3f& n) override;
    void set_normal(VH v, const OpenMesh::Vec3d& n) override;
    void set_color(VH v, const OpenMesh::Vec3uc& c) override;
    void set_color(VH v, const OpenMesh::Vec4uc& c) override;
    void set_color(VH v, const OpenMesh::Vec3f& c) override;
    void set_color(VH v, const OpenMesh::Vec4f& c) override;
    void set_texcoord(VH v, const OpenMesh::Vec2f& t) override;
    void set_texcoord(VH v, const OpenMesh::Vec3f& t) override;
    void set_status(VH v, const Status& s) override;
    void set_next(HH h, HH next) override;
    void set_face(HH h, FH f) override;
    void set_texcoord(HH h, const OpenMesh::Vec2f& t) override;
    void set_texcoord(HH h, const OpenMesh::Vec3f& t) override;
    void set_status(HH h, const Status& s) override;
    void set_color(EH e, const OpenMesh::Vec3uc& c) override;
    void set_color(EH e, const OpenMesh::Vec4uc& c) override;
    void set_color(EH e, const OpenMesh::Vec3f& c) override;
    void set_color(EH e, const OpenMesh::Vec4f& c) override;
    void set_status(EH e, const Status& s) override;
    void set_normal(FH f, const OpenMesh::Vec3f& n) override;
    void set_normal(FH f, const OpenMesh::Vec3d& n) override;
    void set_color(FH f, const OpenMesh::Vec3uc& c) override;
    void set_color(FH f, const OpenMesh::Vec4uc& c) override;
    void set_color(FH f, const OpenMesh::Vec3f& c) override;
    void set_color(FH f, const OpenMesh::Vec4f& c) override;
    void set_status(FH f, const Status& s) override;

private:
    /// Runs call when every handle lies in the mesh; else counts the call as bad.
    template <class Call, class... Handles>
    void Guarded(Call call, Handles... handles)
    {
        if ((m_Mesh.is_valid_handle(handles) && ...)) call();
        else ++m_Bad;
    }

    KxCMesh& m_Mesh;
    long m_Vertices = 0;
    long m_Bad = 0;
    long m_Dropped = 0;
};

/// True when the links of a mesh built halfedge by halfedge hold together: every
/// halfedge has a next whose previous it is and a valid end vertex, every face's
/// loop closes on itself with at least three halfedges, and every vertex's
/// halfedge leaves it. A mesh built face by face always passes.
bool Topology_Holds(const KxCMesh& mesh);

} // namespace KxMesh
