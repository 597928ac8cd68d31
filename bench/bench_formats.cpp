// Reading model files of every type: the read alone (Assimp's types in a child process,
// faces oriented) and the whole load of a still model, on Assimp's sample files (skipped
// without assimp-testmodels); a clip evaluated into keyframes; and the cost of orienting a
// scan whose faces disagree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_support.h"
#include "mesh/KxCIOManager.h"
#include "mesh/KxCMesh.h"
#include "util/AppGlobal.h"

namespace {

const std::filesystem::path kSamples = "/usr/share/assimp/models";

// The warnings a read logs (faces flipped, vertices duplicated) would repeat every iteration.
struct KxCQuiet : KxCLogSink {
    KxCQuiet() { AppGlobal::g_Log = this; }
    void Log_Line(KxEnumLog, const std::string&) override {}
} const kQuiet;

/// The sample's path, or "" after skipping the benchmark.
std::string Sample_Or_Skip(benchmark::State& state, const char* name)
{
    const std::filesystem::path p = kSamples / name;
    if (std::filesystem::exists(p)) return p.string();
    state.SkipWithError("assimp-testmodels is not installed");
    return "";
}

// The mesh as read: the reader, the up axis, the orientation.
void BM_Read_Type(benchmark::State& state, const char* name)
{
    const std::string path = Sample_Or_Skip(state, name);
    if (path.empty()) return;
    std::size_t faces = 0;
    for (auto _ : state) {
        KxMesh::KxCMesh mesh;
        KxMesh::KxCIOOption option;
        if (!mesh.Read_Mesh(path, option)) return state.SkipWithError("the file cannot be read");
        faces = mesh.n_faces();
    }
    state.counters["faces"] = static_cast<double>(faces);
}

// What opening a still model costs: the read, the working resolution, the placement, the
// edge statistics and the kd-tree.
void BM_Load_Type(benchmark::State& state, const char* name)
{
    const std::string path = Sample_Or_Skip(state, name);
    if (path.empty()) return;
    for (auto _ : state) {
        std::unique_ptr<OrvaneImage::KxCAppMesh> mesh;
        if (!OrvaneImage::Load_Model_Mesh(path, OrvaneImage::Still_Image_Options(), false, mesh))
            return state.SkipWithError("the file cannot be read");
        benchmark::DoNotOptimize(mesh.get());
    }
}

#define ORVANE_TYPE(id, file)                                                                       \
    BENCHMARK_CAPTURE(BM_Read_Type, id, file)->Unit(benchmark::kMillisecond);                      \
    BENCHMARK_CAPTURE(BM_Load_Type, id, file)->Unit(benchmark::kMillisecond);

ORVANE_TYPE(ply, "PLY/cube.ply")
ORVANE_TYPE(stl_binary, "STL/Spider_binary.stl")
ORVANE_TYPE(stl_text, "STL/Spider_ascii.stl")
ORVANE_TYPE(off, "OFF/Wuson.off")
ORVANE_TYPE(obj, "OBJ/spider.obj")
ORVANE_TYPE(glb, "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb")
ORVANE_TYPE(gltf, "glTF2/BoxTextured-glTF/BoxTextured.gltf")
ORVANE_TYPE(fbx, "FBX/spider.fbx")
ORVANE_TYPE(fbx_skin, "FBX/animation_with_skeleton.fbx")
ORVANE_TYPE(dae, "Collada/duck.dae")
ORVANE_TYPE(3ds, "3DS/fels.3ds")
ORVANE_TYPE(x, "X/anim_test.x")
ORVANE_TYPE(md2, "MD2/sydney.md2")
ORVANE_TYPE(md5, "MD5/SimpleCube.md5mesh")
ORVANE_TYPE(smd, "SMD/WusonSMD.smd")
ORVANE_TYPE(lwo, "LWO/LWO2/boxuv.lwo")
ORVANE_TYPE(blend, "BLEND/Suzanne_248.blend")
ORVANE_TYPE(ifc, "IFC/AC14-FZK-Haus.ifc")

// A clip evaluated into keyframes at 12 a second, with the read.
void BM_Read_Clip(benchmark::State& state, const char* name, const char* clip)
{
    const std::string path = Sample_Or_Skip(state, name);
    if (path.empty()) return;
    std::size_t keyframes = 0;
    for (auto _ : state) {
        KxMesh::KxCMesh mesh;
        KxMesh::KxCIOOption option;
        option.set_Clip_Request({true, clip, 12});
        if (!mesh.Read_Mesh(path, option)) return state.SkipWithError("the clip cannot be read");
        keyframes = mesh.File_Animation().Poses.size();
    }
    state.counters["keyframes"] = static_cast<double>(keyframes);
}
BENCHMARK_CAPTURE(BM_Read_Clip, md2_stand, "MD2/sydney.md2", "stand")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read_Clip, fbx_skin, "FBX/animation_with_skeleton.fbx", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read_Clip, x_skin, "X/anim_test.x", "")->Unit(benchmark::kMillisecond);

// A scan whose every third face is wound the other way: CGAL's orientation of the soup and
// the builds again, against the same scan read as it is.
void BM_Orient_Scan(benchmark::State& state, const char* name, bool scrambled)
{
    const std::string path = orvane_bench::Model_Path(name);
    if (path.empty()) return state.SkipWithError("model not found (../shared/models)");
    std::string read = path;
    const std::string copy = (std::filesystem::temp_directory_path() / "orvane_bench_scrambled.obj").string();
    if (scrambled) {
        std::ifstream in(path);
        std::ofstream out(copy);
        std::string line;
        for (long face = 0; std::getline(in, line);) {
            if (line.rfind("f ", 0) == 0 && face++ % 3 == 0) {
                std::istringstream corners(line.substr(2));
                std::string a, b, c;
                corners >> a >> b >> c;
                line = "f " + a + " " + c + " " + b;
            }
            out << line << "\n";
        }
        read = copy;
    }
    for (auto _ : state) {
        KxMesh::KxCMesh mesh;
        KxMesh::KxCIOOption option;
        if (!mesh.Read_Mesh(read, option)) return state.SkipWithError("the model cannot be read");
        benchmark::DoNotOptimize(mesh.n_faces());
    }
    if (scrambled) std::filesystem::remove(copy);
}
BENCHMARK_CAPTURE(BM_Orient_Scan, bunny_as_read, "bunny_cgal.obj", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Orient_Scan, bunny_scrambled, "bunny_cgal.obj", true)->Unit(benchmark::kMillisecond);

} // namespace
