/*
 * The mesh's life cycle and its services. Construction takes the I/O manager, render kernel and
 * solid style from their InstancePtr calls, makes its own render info and binds a mesh kernel it
 * owns. Read_Mesh then runs a load in a fixed order: read, optional working-resolution pass, role
 * binding, kernel update, normalisation, a finiteness check, normals, box and buffer object. The
 * role setters bind property handles by name, and normals, box and drawing read whichever property
 * each role is bound to. The mesh deletes its kernel, render info, box and buffer object; the
 * other service pointers are only borrowed.
 */
#include "mesh/KxCMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mesh/KxCIOManager.h"
#include "mesh/KxCMeshKernel.h"
#include "mesh/KxCRender.h"
#include "mesh/KxCRenderInfo.h"
#include "mesh/KxCRenderKernel.h"
#include "mesh/KxCPrimitiveOperation.h"
#include "mesh/KxCPrimitiveRender.h"
#include "util/KxDebug.h"

namespace KxMesh {

// Delegating sends the default kernel through the same path as a supplied one, including its
// Update.
KxCMesh::KxCMesh() : KxCMesh(new KxCTriangleKernel()) {}

KxCMesh::KxCMesh(KxCMeshKernel* kernel)
{
    // Initialise first: Mesh_Initialize does not touch mp_MeshKernel, so the kernel stored next
    // survives, and its Update sees a mesh whose services are already set.
    Mesh_Initialize();
    mp_MeshKernel = kernel;
    // With a null kernel the mesh has none, and Update_Kernel and the reads skip it.
    if (mp_MeshKernel) mp_MeshKernel->Update(this);
}

KxCMesh::~KxCMesh() { Mesh_Release(); }

void KxCMesh::Mesh_Initialize()
{
    mp_IOManager = KxCIOManager::InstancePtr();
    // On a new object this deletes the in-class null, so nothing is freed.
    delete mp_RenderInfo;
    mp_RenderInfo = new KxCRenderInfo();
    mp_RenderKernel = KxCRenderKernel::InstancePtr();
    mp_RenderMethod = KxCSolidRender::InstancePtr();
    mp_PrimitiveRender = nullptr;
    mp_PrimitiveOperation = nullptr;
    m_Primitive_Index = -1;
    mp_AABB = nullptr;
    mp_VBO = nullptr;
}

void KxCMesh::Mesh_Release()
{
    // Only the kernel, render info, box and buffer object are deleted; the other services are
    // borrowed and just forgotten.
    mp_IOManager = nullptr;
    delete mp_MeshKernel;
    mp_MeshKernel = nullptr;
    delete mp_RenderInfo;
    mp_RenderInfo = nullptr;
    mp_RenderKernel = nullptr;
    mp_RenderMethod = nullptr;
    mp_PrimitiveRender = nullptr;
    mp_PrimitiveOperation = nullptr;
    m_Primitive_Index = -1;
    Release_AABB();
    Release_VBO();
}

// ---------------------------------------------------------------- services

void KxCMesh::set_IOManager(KxCIOManager* m)
{
    // Null is ignored, so a mesh keeps a reader once it has one.
    if (m) mp_IOManager = m;
}

void KxCMesh::set_PrimitiveOperation(KxCPrimitiveOperation* op)
{
    // An index found by one operation means nothing to another, so a change resets it to -1 before
    // Render_Primitive can pass it on.
    if (op != mp_PrimitiveOperation) m_Primitive_Index = -1;
    mp_PrimitiveOperation = op;
}

void KxCMesh::set_RenderInfo(KxCRenderInfo* info)
{
    // Skipping the current object keeps it from being deleted and then stored as a dangling
    // pointer.
    if (!info || info == mp_RenderInfo) return;
    delete mp_RenderInfo;
    mp_RenderInfo = info;
}

void KxCMesh::set_MeshKernel(KxCMeshKernel* kernel)
{
    if (!kernel || kernel == mp_MeshKernel) return;
    delete mp_MeshKernel;
    mp_MeshKernel = kernel;
    // The new kernel is updated at once, so its derived data matches the mesh it now serves.
    mp_MeshKernel->Update(this);
}

void KxCMesh::Update_Kernel()
{
    if (mp_MeshKernel) mp_MeshKernel->Update(this);
}

// ---------------------------------------------------------------- virtual operations

KxCStatus KxCMesh::Read_Mesh(const std::string& file, KxCIOOption& option)
{
    if (!mp_IOManager) return KxCStatus::Input("there is no reader");
    // A failed read returns its own status before any state of the mesh is touched.
    if (KxCStatus read = mp_IOManager->Read_Mesh(this, file, option); !read) return read;
    // Before anything is derived from the vertices: a huge scan is brought down first.
    m_WorkingMap.Reset(n_vertices(), n_faces());
    m_WorkingReport = KxCResolutionReport();
    // This runs before role binding and the kernel update, so both see the connectivity the
    // working pass leaves.
    if (option.Working_Band()) m_WorkingReport = To_Working_Resolution(*this, *option.Working_Band(), m_WorkingMap);
    set_Default_Property();
    if (mp_MeshKernel) mp_MeshKernel->Update(this);
    // Normalisation comes after the kernel update. A scale of 0 keeps the size; 2 with a largest
    // side of 4 gives a factor of 0.5.
    Normalize(option.get_ScaleFactor(), option.Has(KxCIOOption::Opt_Centerize));
    // Finite positions can still overflow on the way: a centre summed from them, a scale of a
    // size near nothing.
    for (VertexHandle v : vertices())
        for (double c : point(v))
            if (!std::isfinite(c))
                return KxCIOManager::Refuse(*this, "Invalid vertex in file",
                                            "its positions are not finite once centred and scaled to a size of 1");
    // Normals are recomputed only when the mesh has a normal property and the option lacks
    // VertexNormal, the bit a reader can add while reading. They are computed from the placed
    // positions.
    if (has_vertex_normals() && !option.Has(KxCIOOption::VertexNormal)) Update_Normals();
    if (option.Has(KxCIOOption::Opt_AABB)) Request_AABB(true);
    // The buffer object comes last, so it uploads the final positions, normals and colours.
    if (option.Has(KxCIOOption::Opt_VBO)) Request_VBO();
    return {};
}

bool KxCMesh::Save_Mesh(const std::string& file, KxCIOOption& option)
{
    // Without a manager the save fails with false.
    return mp_IOManager && mp_IOManager->Save_Mesh(this, file, option);
}

void KxCMesh::Render()
{
    if (mp_RenderMethod) mp_RenderMethod->Render(this, mp_MeshKernel, mp_RenderKernel, mp_RenderInfo);
}

void KxCMesh::Render_Geometry()
{
    if (mp_RenderKernel) mp_RenderKernel->Render(this, mp_MeshKernel, mp_RenderInfo);
}

void KxCMesh::Render_Primitive(int index, bool a, bool b, bool c)
{
    if (!mp_PrimitiveRender) return;
    // -1 stands for the last picked index, which can itself be -1 after a failed pick.
    if (index == -1) index = m_Primitive_Index;
    mp_PrimitiveRender->Render(this, mp_RenderInfo, index, a, b, c);
}

bool KxCMesh::Find_Primitive(const Vec3d& point)
{
    if (!mp_PrimitiveOperation) return false;
    // The result is stored even when it is -1, so a missed pick clears the earlier one.
    m_Primitive_Index = mp_PrimitiveOperation->Find(this, point);
    return m_Primitive_Index != -1;
}

void KxCMesh::set_Default_Property()
{
    // Positions are always bound. The other roles are bound only when the library's built-in
    // property exists; otherwise their handles keep what they had.
    set_VPoint_Name("v:points");
    if (has_vertex_normals()) set_VNormal_Name("v:normals");
    if (has_vertex_colors()) set_VColor_Name("v:colors");
    if (has_face_normals()) set_FNormal_Name("f:normals");
    if (has_face_colors()) set_FColor_Name("f:colors");
}

// ---------------------------------------------------------------- role binding

template <class Handle>
Handle& KxCMesh::Bind_Role(Handle& handle, std::string& stored, const std::string& name, const char* message)
{
    Handle found;
    // When the name exists, both the handle and the name are stored, so the name can serve later
    // as the fallback.
    if (get_property_handle(found, name)) {
        handle = found;
        stored = name;
        return handle;
    }
    Handle previous;
    // When the name is unknown, the role falls back to the property under the stored name if that
    // still exists, otherwise to an invalid handle. For example, asking for "x" while "v:normals"
    // is bound keeps "v:normals".
    if (stored.empty() || !get_property_handle(previous, stored)) previous = Handle();
    handle = previous;
    Log_Line(KxEnumLog::Diagnostic, message);
    return handle;
}

KxVec3Prop& KxCMesh::set_VPoint_Name(const std::string& name)
{
    return Bind_Role(m_VPoint_Prop, m_VPoint_Name, name, "KxCMesh::set_VPoint_Name : Invalid name of the vertex property");
}

KxVec3Prop& KxCMesh::set_VNormal_Name(const std::string& name)
{
    return Bind_Role(m_VNormal_Prop, m_VNormal_Name, name, "KxCMesh::set_VNormal_Name : Invalid name of the vertex property");
}

KxColorProp& KxCMesh::set_VColor_Name(const std::string& name)
{
    return Bind_Role(m_VColor_Prop, m_VColor_Name, name, "KxCMesh::set_VColor_Name : Invalid name of the vertex property");
}

KxFVec3Prop& KxCMesh::set_FNormal_Name(const std::string& name)
{
    return Bind_Role(m_FNormal_Prop, m_FNormal_Name, name, "KxCMesh::set_FNormal_Name : Invalid name of the face property");
}

KxFColorProp& KxCMesh::set_FColor_Name(const std::string& name)
{
    return Bind_Role(m_FColor_Prop, m_FColor_Name, name, "KxCMesh::set_FColor_Name : Invalid name of the face property");
}

// ---------------------------------------------------------------- geometry

KxCMesh::Vec3d KxCMesh::Cal_Face_Normal(KxVec3Prop points, FaceHandle f) const
{
    // Only the first three corners are read; on this triangle mesh they are the whole face.
    auto fv = cfv_iter(f);
    const Vec3d& p0 = property(points, *fv);
    const Vec3d& p1 = property(points, *++fv);
    const Vec3d& p2 = property(points, *++fv);
    // The order of the cross product fixes the orientation. For p0=(0,1,0), p1=(0,0,0) and
    // p2=(1,0,0) it is (1,0,0)x(0,1,0)=(0,0,1).
    const Vec3d n = (p2 - p1) % (p0 - p1);
    const double len = n.norm();
    // A degenerate face gives zero instead of dividing by a zero length.
    return len == 0.0 ? Vec3d(0, 0, 0) : n / len;
}

KxCMesh::Vec3d KxCMesh::Cal_Vertex_Normal(KxFVec3Prop fnormals, VertexHandle v) const
{
    Vec3d sum(0, 0, 0);
    // The stored face normals are summed unweighted, so a vertex normal is only as fresh as the
    // face normals it reads.
    for (FaceHandle f : vf_range(v)) sum += property(fnormals, f);
    const double len = sum.norm();
    return len == 0.0 ? sum : sum / len;
}

void KxCMesh::Update_Face_Normals(KxVec3Prop points, KxFVec3Prop fnormals)
{
    // With an invalid handle nothing is written; the call only logs.
    if (!points.is_valid() || !fnormals.is_valid()) {
        Log_Line(KxEnumLog::Diagnostic, "KxCMesh::Update_Face_Normals : Invalid vertex or face property handle");
        return;
    }
    for (FaceHandle f : faces()) property(fnormals, f) = Cal_Face_Normal(points, f);
}

void KxCMesh::Update_Vertex_Normals(KxVec3Prop vnormals, KxFVec3Prop fnormals)
{
    if (!vnormals.is_valid() || !fnormals.is_valid()) {
        Log_Line(KxEnumLog::Diagnostic, "KxCMesh::Update_Vertex_Normals : Invalid vertex or face property handle");
        return;
    }
    for (VertexHandle v : vertices()) property(vnormals, v) = Cal_Vertex_Normal(fnormals, v);
}

void KxCMesh::Update_Normals()
{
    // Without face normals, a property is requested and bound just for this call, then released,
    // so the mesh's properties are as they were.
    const bool temporary = !has_face_normals();
    if (temporary) {
        request_face_normals();
        set_FNormal_Name("f:normals");
    }
    // Face normals first, because the vertex normals are built from them.
    Update_Face_Normals(m_VPoint_Prop, m_FNormal_Prop);
    Update_Vertex_Normals(m_VNormal_Prop, m_FNormal_Prop);
    if (temporary) {
        release_face_normals();
        // The handle and name are cleared so the role does not point at the released property.
        m_FNormal_Prop.reset();
        m_FNormal_Name.clear();
    }
}

void KxCMesh::Request_AABB(bool enlarge)
{
    // The box is created once and reused on later calls.
    if (!mp_AABB) mp_AABB = new AABB();
    Update_AABB(enlarge);
}

void KxCMesh::Update_AABB(bool enlarge)
{
    if (!mp_AABB) return;
    if (!m_VPoint_Prop.is_valid()) {
        Log_Line(KxEnumLog::Diagnostic, "KxCMesh::Update_AABB : Invalid vertex property handle");
        return;
    }
    // m_Center is set here as a side effect, and Normalize reads it.
    m_Center = Vec3d(0, 0, 0);
    if (n_vertices() == 0) {
        // No vertex to bound: a point box at the origin rather than a division by zero.
        mp_AABB->Extents(m_Center, m_Center);
        return;
    }
    // Open bounds, so that models beyond +-99999 (survey coordinates) get their true box.
    Vec3d lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (VertexHandle v : vertices()) {
        const Vec3d& p = property(m_VPoint_Prop, v);
        lo.minimize(p);
        hi.maximize(p);
        m_Center += p;
    }
    // This is the vertex average, not the middle of the box.
    m_Center /= static_cast<double>(n_vertices());
    if (enlarge) {
        // For lo=(0,0,0) and hi=(10,2,4), d=(0.1,0.02,0.04).
        const Vec3d d = (hi - lo) * 0.01;
        lo -= d;
        hi += d;
    }
    mp_AABB->Extents(lo, hi);
}

void KxCMesh::Release_AABB()
{
    delete mp_AABB;
    mp_AABB = nullptr;
}

void KxCMesh::Normalize(double scale, bool centre)
{
    // The box is not enlarged, so e is the true largest side.
    Request_AABB(false);
    const Vec3d extent = mp_AABB ? mp_AABB->Diagonal() : Vec3d(0, 0, 0);
    const double e = std::max({extent[0], extent[1], extent[2]});
    // A mesh whose vertices all coincide has no size to scale to; it keeps its size.
    const double factor = (std::fabs(scale) <= 1e-06 || e <= 0.0) ? 1.0 : scale / e;
    // The placement records this normalisation with no shift, so Apply repeats it on a pose read
    // from the file.
    m_Placement = KxCPlacement{m_Center, factor, centre, Vec3d(0, 0, 0)};
    for (VertexHandle v : vertices()) {
        Point& p = point(v);
        p = (p - m_Center) * factor;
        if (!centre) p += m_Center;
    }
    // The box from step one is dropped; Read_Mesh rebuilds it afterwards when Opt_AABB asks.
    Release_AABB();
}

void KxCMesh::Point_Bounds(Vec3d& lo, Vec3d& hi) const
{
    // Open bounds, so that models beyond +-99999 (survey coordinates) get their true box.
    lo = Vec3d(std::numeric_limits<double>::max());
    hi = Vec3d(-std::numeric_limits<double>::max());
    // These are the built-in points, not the role property the box uses. With no vertex, lo stays
    // at max and hi at -max.
    for (VertexHandle v : vertices()) {
        lo.minimize(point(v));
        hi.maximize(point(v));
    }
}

// A mesh of bare points with no face counts as invalid here, so Update_VBO does nothing for it.
bool KxCMesh::is_Valid() const { return n_vertices() > 0 && n_faces() > 0; }

} // namespace KxMesh
