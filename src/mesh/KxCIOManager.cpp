#include "mesh/KxCIOManager.h"

#include <OpenMesh/Core/IO/MeshIO.hh>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mesh/KxCMesh.h"
#include "mesh/KxCMeshImporter.h"
#include "mesh/KxMeshReaders.h"
#include "util/KxSmallFile.h"

namespace KxMesh {

namespace {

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

/// "model.obj: 1,442 non-manifold vertices duplicated, 63 faces dropped", nothing when neither happened.
void Report_Repairs(const std::string& file, long duplicated, long dropped)
{
    if (duplicated == 0 && dropped == 0) return;
    std::cerr << std::filesystem::path(file).filename().string() << ": ";
    if (duplicated > 0)
        std::cerr << Grouped(duplicated) << " non-manifold " << (duplicated == 1 ? "vertex" : "vertices") << " duplicated";
    if (duplicated > 0 && dropped > 0) std::cerr << ", ";
    if (dropped > 0) std::cerr << Grouped(dropped) << (dropped == 1 ? " face" : " faces") << " dropped";
    std::cerr << std::endl;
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

thread_local std::string t_Last_Problem;

/// Prints the diagnostic line; the user's reason is why.
bool Fail_Read(KxCMesh* mesh, const char* message, const std::string& why)
{
    t_Last_Problem = why;
    mesh->clean();
    std::cerr << "KxCIOManager::Read_Mesh : " << message << std::endl;
    return false;
}

/// True when the library's reader comes back from reading file, whether it read it or not.
/// Its OM reader asserts on some malformed chunks, which aborts a release build too; it is
/// tried first in a child process that only reads, with the default end for fatal signals
/// (no sanitizer or fuzzer report of a crash the parent handles).
bool Library_Survives(const std::string& file, OpenMesh::IO::Options lib)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        KxCMesh mesh;
        KxCMeshImporter importer(mesh);
        _exit(OpenMesh::IO::IOManager().read(file, importer, lib) ? 0 : 1);
    }
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid > 0 && WIFEXITED(status);
}

/// OBJ, OFF, PLY and text STL through the own readers, binary STL and OM (its counts checked
/// and a trial read survived first) through the library's registry.
KxEnumMeshRead Read_Through(const std::string& file, KxCMeshImporter& importer, KxCIOOption& option, std::string& why)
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

bool KxCIOManager::Read_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option)
{
    if (!mesh) return false;
    mesh->clean();
    KxCMeshImporter importer(*mesh);
    KxEnumMeshRead r = KxEnumMeshRead::Unopened;
    std::string why;
    {
        const KxCQuietLibrary quiet;
        r = Read_Through(file, importer, option, why);
    }
    t_Last_Problem.clear();
    if (r == KxEnumMeshRead::Unopened && !Read_Mesh_Ext(mesh, file, option))
        return Fail_Read(mesh, "Unsupported or Unknown file",
                         why.empty() ? "is no model file of a type the program reads (OBJ, OFF, PLY, STL, OM)" : why);
    if (r == KxEnumMeshRead::Bad_Vertex || !All_Points_Finite(*mesh))
        return Fail_Read(mesh, "Invalid vertex in file", why.empty() ? "a vertex is not three finite numbers" : why);
    if (r == KxEnumMeshRead::Bad_Face || importer.Bad() > 0 || !Topology_Holds(*mesh))
        return Fail_Read(mesh, "Invalid face in file", why.empty() ? "a face refers to a vertex the file does not have" : why);
    if (mesh->n_faces() == 0) return Fail_Read(mesh, "No triangle in file", "holds no triangle");
    Round_Near_Origin(*mesh);
    if (r == KxEnumMeshRead::Read)
        Report_Repairs(file, static_cast<long>(mesh->n_vertices()) - importer.Vertices(), importer.Dropped());
    return true;
}

bool KxCIOManager::Save_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option)
{
    if (!mesh) return false;
    if (mesh->get_VPoint_Name() == "v:points") {
        OpenMesh::IO::Options lib(static_cast<OpenMesh::IO::Options::value_type>(option.Library_Flags()));
        OpenMesh::IO::ExporterT<KxCMesh> exporter(*mesh);
        if (OpenMesh::IO::IOManager().write(file, exporter, lib) || Save_Mesh_Ext(mesh, file, option)) return true;
        std::cerr << "KxCIOManager::Save_Mesh : Unsupported or Unknown file" << std::endl;
        return false;
    }
    if (get_File_Ext(file) == "obj") return Save_Obj_Mesh(mesh, file, option);
    return Save_Mesh_Ext(mesh, file, option);
}

const std::string& KxCIOManager::Last_Problem() { return t_Last_Problem; }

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
        std::cerr << "KxCIOManager::Save_Obj_Mesh : Invalid vertex property handle" << std::endl;
        return false;
    }
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        std::cerr << "KxCIOManager::Save_Obj_Mesh : Cannot open file for writing" << std::endl;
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
