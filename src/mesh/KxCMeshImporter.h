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
/// The faces are kept as the file declares them (its vertex numbers and corner order), so
/// that the mesh can be built again with some of them reversed.
class KxCMeshImporter : public OpenMesh::IO::ImporterT<KxCMesh> {
public:
    using Base = OpenMesh::IO::ImporterT<KxCMesh>;
    using VH = OpenMesh::VertexHandle;
    using HH = OpenMesh::HalfedgeHandle;
    using EH = OpenMesh::EdgeHandle;
    using FH = OpenMesh::FaceHandle;
    using Status = OpenMesh::Attributes::StatusInfo;

    explicit KxCMeshImporter(KxCMesh& mesh) : Base(mesh), m_Mesh(mesh) {}

    /// The mesh being built.
    const KxCMesh& Mesh() const { return m_Mesh; }
    /// Vertices the file declares.
    long Vertices() const { return m_Vertices; }
    /// Faces with a bad index or fewer than three corners, and calls with a handle out of range.
    long Bad() const { return m_Bad; }
    /// Faces the library refused (a corner repeated).
    long Dropped() const { return m_Dropped; }
    /// Copies of vertices made to link faces.
    long Copies() const { return static_cast<long>(m_Mesh.n_vertices()) - m_Vertices; }
    /// For each vertex of the mesh, the declared vertex (0-based, in the file's order) it is or copies.
    const std::vector<int>& Sources() const { return m_Source; }

    /// Faces declared, each a list of declared vertices; none for a file the library built
    /// halfedge by halfedge (OM) until Adopt_Faces.
    std::size_t Faces() const { return m_Starts.empty() ? 0 : m_Starts.size() - 1; }
    /// Corners of declared face i.
    std::vector<int> Face(std::size_t i) const;
    /// The declared face each face of the mesh comes from.
    const std::vector<int>& Face_Sources() const { return m_Face_Source; }
    /// Takes the faces of a mesh built halfedge by halfedge as the declared ones.
    void Adopt_Faces();
    /// Clears the mesh and builds it again from the declared vertices (at their present
    /// positions) and faces, a face i with reversed[i] set in the opposite corner order.
    void Rebuild(const std::vector<char>& reversed);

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
    /// Notes a vertex the file declares.
    VH Declared(VH v);
    /// Links a face of declared vertices, recording where its faces and copies come from.
    FH Link(const VHandles& corners, int source);

    KxCMesh& m_Mesh;
    long m_Vertices = 0;
    long m_Bad = 0;
    long m_Dropped = 0;
    std::vector<int> m_Source;      // per mesh vertex
    std::vector<VH> m_Declared;     // per declared vertex
    std::vector<int> m_Corners;     // the declared faces' corners, one after the other
    std::vector<std::size_t> m_Starts; // face i is m_Corners[m_Starts[i] .. m_Starts[i + 1])
    std::vector<int> m_Face_Source; // per mesh face
};

/// True when the links of a mesh built halfedge by halfedge hold together: every
/// halfedge has a next whose previous it is and a valid end vertex, every face's
/// loop closes on itself with at least three halfedges, and every vertex's
/// halfedge leaves it. A mesh built face by face always passes.
bool Topology_Holds(const KxCMesh& mesh);

} // namespace KxMesh
