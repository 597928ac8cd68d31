/*
 * Prepares the reading of model files: a preset for stills and one for animations, their
 * translation into mesh I/O options, and the load itself, which reads the file and then prepares
 * the mesh and its derived structures before handing it over.
 */
#include "pipeline/driver/KxModelLoading.h"

#include "mesh/KxCMeshKernel.h"

namespace OrvaneImage {

KxCIOProp Still_Image_Options()
{
    KxCIOProp io;
    io.set_Centerize(true);
    io.set_Normalize(true);
    io.set_Gravity(true);
    io.set_Use_VBO(false);
    return io;
}

KxCAIOProp Animation_Options()
{
    KxCAIOProp io;
    // Unlike the still preset, animation frames are neither centred nor normalized, so they keep
    // their file coordinates, and no frames are inserted between them.
    io.set_Centerize(false);
    io.set_Normalize(false);
    io.set_Gravity(true);
    io.set_Use_VBO(false);
    io.set_Inter_Frames(0);
    return io;
}

KxMesh::KxCIOOption Model_IO_Option(const KxCIOProp& io, bool vbo_offered)
{
    std::uint32_t flags = KxMesh::KxCIOOption::Opt_AABB;
    if (io.Use_VBO() && vbo_offered) flags |= KxMesh::KxCIOOption::Opt_VBO;
    if (io.Centerize()) flags |= KxMesh::KxCIOOption::Opt_Centerize;
    KxMesh::KxCIOOption option(flags, io.Normalize() ? 1.0f : 0.0f);
    option.set_Working_Band(Working_Band(io));
    option.set_Up_Axis(io.Up_Axis());
    return option;
}

std::optional<KxMesh::KxCEdgeBand> Working_Band(const KxCIOProp& io)
{
    const double edge = io.Working_Edge();
    // A band is made only when the resolution is not Keep and the edge lies strictly between 0 and
    // 1; a NaN edge fails that test too.
    if (io.Resolution() == KxEnumResolution::Keep || !(edge > 0.0 && edge < 1.0)) return std::nullopt;
    return KxMesh::KxCEdgeBand::Around(edge);
}

KxCStatus Load_Model_Mesh(const std::string& path, const KxCIOProp& io, bool vbo_offered,
                          std::unique_ptr<KxCAppMesh>& mesh, const KxMesh::KxCClipRequest& clip)
{
    auto read = std::make_unique<KxCAppMesh>(new KxMesh::KxCTriStripKernel());
    KxMesh::KxCIOOption option = Model_IO_Option(io, vbo_offered);
    option.set_Clip_Request(clip);
    // The old mesh is released before reading, so after a failure the caller holds no mesh rather
    // than the previous one.
    mesh.reset();
    if (KxCStatus status = read->Read_Mesh(path, option); !status) return status;
    if (io.Gravity()) read->Apply_Gravity();
    read->Preprocess();
    read->Request_KDTree();
    read->Request_TangentPlane();
    read->Request_Vertex_Flags();
    read->Request_Face_Flags();
    // The mesh is handed over only after every step, so a caller sees either no mesh or a fully
    // prepared one.
    mesh = std::move(read);
    return {};
}

} // namespace OrvaneImage
