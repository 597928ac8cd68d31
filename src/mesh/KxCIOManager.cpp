#include "mesh/KxCIOManager.h"

#include <OpenMesh/Core/IO/MeshIO.hh>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "mesh/KxAssimpReader.h"
#include "mesh/KxCMesh.h"
#include "mesh/KxCMeshImporter.h"
#include "mesh/KxChildProcess.h"
#include "mesh/KxMeshReaders.h"
#include "mesh/KxOrientation.h"
#include "util/KxDebug.h"
#include "util/KxSmallFile.h"

namespace KxMesh {

namespace {

const char* const kNot_A_Model = "is no model file of a type the program reads";
// The types the own readers (and, for binary STL and OM, the mesh library) take, sorted.
const std::vector<std::string> kOwn_Types = {".obj", ".off", ".om", ".ply", ".stl"};

// The library writes a line per face it has to separate (and other chatter) to
// its own log and error streams; they are silenced for a load, which reports
// once instead. Loads are serialised: the streams are process-wide.
class KxCQuietLibrary {
public:
    KxCQuietLibrary() : m_Lock(Mutex()), m_Err(::omerr().is_enabled()), m_Log(::omlog().is_enabled())
    {
        ::omerr().disable();
        ::omlog().disable();
    }
    ~KxCQuietLibrary()
    {
        if (m_Err) ::omerr().enable();
        if (m_Log) ::omlog().enable();
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> m_Lock;
    bool m_Err, m_Log;
};

bool All_Points_Finite(const KxCMesh& mesh)
{
    for (auto v : mesh.vertices()) {
        const auto& p = mesh.point(v);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    }
    return true;
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// 1442 -> "1,442".
std::string Grouped(long n)
{
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

/// "n thing" or "n things".
std::string Count_Of(long n, const char* one, const char* many) { return Grouped(n) + " " + (n == 1 ? one : many); }

/// "model.obj: 1,442 non-manifold vertices duplicated, 63 faces dropped, 12 faces flipped",
/// nothing when none of it happened.
void Report_Repairs(const std::string& file, long duplicated, long dropped, long flipped)
{
    std::string done;
    const auto add = [&done](long n, const std::string& what) {
        if (n > 0) done += (done.empty() ? "" : ", ") + what;
    };
    add(duplicated, Count_Of(duplicated, "non-manifold vertex", "non-manifold vertices") + " duplicated");
    add(dropped, Count_Of(dropped, "face", "faces") + " dropped");
    add(flipped, Count_Of(flipped, "face", "faces") + " flipped");
    if (!done.empty()) Log_Line(KxEnumLog::Warning, std::filesystem::path(file).filename().string() + ": " + done);
}

/// Why the positions read cannot be placed: "" when their extent is a finite number.
std::string Extent_Problem(const KxCMesh& mesh)
{
    OpenMesh::Vec3d lo, hi;
    mesh.Point_Bounds(lo, hi);
    const OpenMesh::Vec3d extent = hi - lo;
    for (double e : extent)
        if (!std::isfinite(e)) return "its extent overflows a double (coordinates near 1e308)";
    return "";
}

/// Every point turned from the file's up axis to +Y.
void Turn_Up(KxCMesh& mesh, KxUtils::KxEnumUpAxis up)
{
    if (up == KxUtils::KxEnumUpAxis::File || up == KxUtils::KxEnumUpAxis::Pos_Y) return;
    for (auto v : mesh.vertices()) mesh.point(v) = KxUtils::Turn_Up_To_Y(up, mesh.point(v));
}

/// The file's animation as the mesh takes it: keyframes of the scene's points become
/// keyframes of the mesh's vertices (sources: the point of each), turned up as the mesh is;
/// each of the scene's is let go of once converted.
KxCFileAnimation Animation_Of(KxCScene& scene, const std::vector<int>& sources, KxUtils::KxEnumUpAxis up)
{
    KxCFileAnimation animation;
    animation.Clips = scene.Clips;
    animation.Chosen = scene.Chosen;
    for (auto& pose : scene.Poses) {
        std::vector<OpenMesh::Vec3d> placed(sources.size());
        for (std::size_t v = 0; v < sources.size(); ++v)
            placed[v] = KxUtils::Turn_Up_To_Y(up, OpenMesh::Vec3d(pose[static_cast<std::size_t>(sources[v])]));
        animation.Poses.push_back(std::move(placed));
        std::vector<OpenMesh::Vec3f>().swap(pose);
    }
    return animation;
}

/// Hands the scene's points and triangles to the importer.
void Import_Scene(const KxCScene& scene, KxCMeshImporter& importer)
{
    std::vector<OpenMesh::VertexHandle> handles;
    handles.reserve(scene.Points.size());
    for (const OpenMesh::Vec3f& p : scene.Points) handles.push_back(importer.add_vertex(OpenMesh::Vec3d(p)));
    OpenMesh::IO::BaseImporter::VHandles corners(3);
    for (std::size_t t = 0; t + 2 < scene.Triangles.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) corners[k] = handles[static_cast<std::size_t>(scene.Triangles[t + k])];
        importer.add_face(corners);
    }
}

// Models near the origin keep the single precision the library's readers have
// always given them, so earlier pictures and view files stay reproducible: the
// rounding is far below a pixel. A model far from the origin for its size (survey
// coordinates) keeps every digit, which single precision would lose.
double To_Single(double x)
{
    // Through memory: GCC 12 folds a vectorised double-float-double round trip away.
    volatile float f = static_cast<float>(x);
    return f;
}

void Round_Near_Origin(KxCMesh& mesh)
{
    OpenMesh::Vec3d lo, hi;
    mesh.Point_Bounds(lo, hi);
    const double size = (hi - lo).max();
    const double reach = std::max(lo.l8_norm(), hi.l8_norm());
    if (!(reach <= 1000.0 * size)) return;
    for (auto v : mesh.vertices())
        for (double& c : mesh.point(v)) c = To_Single(c);
}

/// Clears the mesh and logs the diagnostic line; the user's reason is why.
KxCStatus Fail_Read(KxCMesh* mesh, const char* message, const std::string& why)
{
    mesh->clean();
    Log_Line(KxEnumLog::Diagnostic, std::string("KxCIOManager::Read_Mesh : ") + message);
    return KxCStatus::Input(why);
}

/// True when the library's reader comes back from reading file, whether it read it or not.
/// Its OM reader asserts on some malformed chunks, which aborts a release build too; it is
/// tried first in a child process that only reads.
bool Library_Survives(const std::string& file, OpenMesh::IO::Options lib)
{
    std::string nothing;
    const auto read = [&] {
        KxCMesh mesh;
        KxCMeshImporter importer(mesh);
        OpenMesh::IO::IOManager().read(file, importer, lib);
        return std::string();
    };
    return Run_In_Child(read, 60.0, 0, nothing) == KxEnumChild::Done;
}

/// OBJ, OFF, PLY and text STL through the own readers, binary STL and OM (its counts checked
/// and a trial read survived first) through the library's registry, the types Assimp reads
/// through Assimp in a child process (into scene, which the importer then gets).
KxEnumMeshRead Read_Through(const std::string& file, KxCMeshImporter& importer, KxCIOOption& option,
                            KxCScene& scene, std::string& why)
{
    const std::string ext = Lower(std::filesystem::path(file).extension().string());
    KxEnumMeshRead r = KxEnumMeshRead::Not_Mine;
    if (ext == ".obj") r = Read_Obj_Text(file, importer, why);
    else if (ext == ".off") r = Read_Off_File(file, importer, why);
    else if (ext == ".ply") r = Read_Ply_File(file, importer, why);
    else if (ext == ".stl") r = Read_Stl_File(file, importer, why);
    else if (ext == ".om") r = Check_Om_Counts(file, why);
    if (r != KxEnumMeshRead::Not_Mine) return r;
    if (why = OrvaneImage::File_Problem(file); !why.empty()) return KxEnumMeshRead::Unopened;
    if (!std::binary_search(kOwn_Types.begin(), kOwn_Types.end(), ext) && Assimp_Reads(ext)) {
        const KxCSceneRequest request{option.Clip_Request(), option.Up_Axis() != KxUtils::KxEnumUpAxis::File};
        r = Read_Assimp_File(file, request, scene, why);
        if (r == KxEnumMeshRead::Read) Import_Scene(scene, importer);
        return r;
    }
    OpenMesh::IO::Options lib(static_cast<OpenMesh::IO::Options::value_type>(option.Library_Flags()));
    if (ext == ".om" && !Library_Survives(file, lib)) {
        why = "the mesh library's OM reader breaks down on it (a malformed chunk)";
        return KxEnumMeshRead::Bad_Face;
    }
    if (!OpenMesh::IO::IOManager().read(file, importer, lib)) return KxEnumMeshRead::Unopened;
    option.set_Library_Flags(static_cast<std::uint32_t>(static_cast<OpenMesh::IO::Options::value_type>(lib)));
    return KxEnumMeshRead::Read;
}

} // namespace

KxCStatus KxCIOManager::Read_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option)
{
    if (!mesh) return KxCStatus::Input("there is no mesh to read into");
    mesh->clean();
    mesh->set_File_Animation({});
    KxCMeshImporter importer(*mesh);
    KxCScene scene;
    KxEnumMeshRead r = KxEnumMeshRead::Unopened;
    std::string why;
    {
        const KxCQuietLibrary quiet;
        r = Read_Through(file, importer, option, scene, why);
    }
    if (r == KxEnumMeshRead::Unopened && !Read_Mesh_Ext(mesh, file, option))
        return Fail_Read(mesh, "Unsupported or Unknown file", why.empty() ? kNot_A_Model : why);
    if (r == KxEnumMeshRead::Bad_Vertex || !All_Points_Finite(*mesh))
        return Fail_Read(mesh, "Invalid vertex in file", why.empty() ? "a vertex is not three finite numbers" : why);
    if (r == KxEnumMeshRead::Bad_Face || importer.Bad() > 0 || !Topology_Holds(*mesh))
        return Fail_Read(mesh, "Invalid face in file", why.empty() ? "a face refers to a vertex the file does not have" : why);
    if (mesh->n_faces() == 0) return Fail_Read(mesh, "No triangle in file", "holds no triangle");
    if (const std::string problem = Extent_Problem(*mesh); !problem.empty())
        return Fail_Read(mesh, "Invalid vertex in file", problem);
    const KxUtils::KxEnumUpAxis up = option.Up_Axis() != KxUtils::KxEnumUpAxis::File ? option.Up_Axis() : scene.Up;
    Turn_Up(*mesh, up);
    long flipped = 0;
    {
        // A build again links the faces the library separated before, with the same chatter.
        const KxCQuietLibrary quiet;
        flipped = Orient_Faces(importer);
    }
    Round_Near_Origin(*mesh);
    if (r == KxEnumMeshRead::Read) Report_Repairs(file, importer.Copies(), importer.Dropped(), flipped);
    mesh->set_File_Animation(Animation_Of(scene, importer.Sources(), up));
    return {};
}

KxCStatus KxCIOManager::Refuse(KxCMesh& mesh, const std::string& message, const std::string& why)
{
    return Fail_Read(&mesh, message.c_str(), why);
}

bool KxCIOManager::Save_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option)
{
    if (!mesh) return false;
    if (mesh->get_VPoint_Name() == "v:points") {
        OpenMesh::IO::Options lib(static_cast<OpenMesh::IO::Options::value_type>(option.Library_Flags()));
        OpenMesh::IO::ExporterT<KxCMesh> exporter(*mesh);
        if (OpenMesh::IO::IOManager().write(file, exporter, lib) || Save_Mesh_Ext(mesh, file, option)) return true;
        Log_Line(KxEnumLog::Diagnostic, "KxCIOManager::Save_Mesh : Unsupported or Unknown file");
        return false;
    }
    if (get_File_Ext(file) == "obj") return Save_Obj_Mesh(mesh, file, option);
    return Save_Mesh_Ext(mesh, file, option);
}

const std::vector<std::string>& KxCIOManager::Model_Extensions()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> types;
        std::set_union(kOwn_Types.begin(), kOwn_Types.end(), Assimp_Extensions().begin(), Assimp_Extensions().end(),
                       std::back_inserter(types));
        return types;
    }();
    return all;
}

KxCStatus KxCIOManager::Readable_Type(const std::string& file)
{
    const auto& all = Model_Extensions();
    if (std::binary_search(all.begin(), all.end(), Lower(std::filesystem::path(file).extension().string()))) return {};
    return KxCStatus::Input(kNot_A_Model);
}

std::string KxCIOManager::get_File_Ext(const std::string& file) const
{
    const auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(dot + 1);
}

bool KxCIOManager::Save_Obj_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption&)
{
    if (!mesh || !mesh->is_Valid()) return false;
    const KxVec3Prop points = mesh->get_VPoint_Prop();
    if (!points.is_valid()) {
        Log_Line(KxEnumLog::Diagnostic, "KxCIOManager::Save_Obj_Mesh : Invalid vertex property handle");
        return false;
    }
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        Log_Line(KxEnumLog::Diagnostic, "KxCIOManager::Save_Obj_Mesh : Cannot open file for writing");
        return false;
    }
    for (auto v : mesh->vertices()) {
        const auto& p = mesh->property(points, v);
        out << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
    }
    const bool status = mesh->has_face_status();
    for (auto f : mesh->faces()) {
        if (status && mesh->status(f).deleted()) continue;
        out << "f";
        for (auto v : mesh->fv_range(f)) out << " " << v.idx() + 1;
        out << "\n";
    }
    return static_cast<bool>(out.flush());
}

} // namespace KxMesh
