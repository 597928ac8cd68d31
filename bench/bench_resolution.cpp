// Loading at any resolution: the armadillo subdivided 0, 1 and 2 times (26,002,
// 104,002 and 416,002 vertices, the same shape) is read, brought to the working
// resolution, prepared and generated at 1024 x 768. Reported: the file read and
// the working resolution alone, the whole open (both, plus normals, kd-tree and
// the rest of the preparation) and the five steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <sstream>

#include "bench_support.h"
#include "mesh/KxCIOManager.h"
#include "mesh/KxWorkingResolution.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"
#include "util/KxCTimer.h"

namespace {

using namespace OrvaneImage;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

/// The shared armadillo with every triangle split into four `times` times, written once
/// into the system's temporary folder; "" when the armadillo is absent.
std::string Subdivided_Armadillo(int times)
{
    const std::string source = orvane_bench::Model_Path("armadillo.obj");
    if (source.empty() || times == 0) return source;
    const auto file = std::filesystem::temp_directory_path() / ("orvane_armadillo_x" + std::to_string(times) + ".obj");
    if (std::filesystem::exists(file)) return file.string();
    KxMesh::KxCMesh mesh;
    KxMesh::KxCIOOption raw(0, 0.0f);
    if (!mesh.Read_Mesh(source, raw)) return "";
    KxMesh::KxCVertexMap map;
    for (int i = 0; i < times; ++i)
        KxMesh::To_Working_Resolution(mesh, KxMesh::KxCEdgeBand::Around(KxMesh::Relative_Edge(mesh) / 2), map);
    return mesh.Save_Mesh(file.string(), raw) ? file.string() : "";
}

void BM_Load_And_Generate(benchmark::State& state)
{
    const std::string path = Subdivided_Armadillo(static_cast<int>(state.range(0)));
    if (path.empty()) return state.SkipWithError("model not found (../shared/models)");
    auto view = KxOGLPanel::KxCHeadlessPanel::Create(1024, 768);
    auto light = KxOGLPanel::KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) return state.SkipWithError("no headless OpenGL context");
    const KxCIOProp io = Still_Image_Options();
    double read_s = 0, working_s = 0, load_s = 0, generate_s = 0;
    std::size_t read_vertices = 0, working_vertices = 0;
    for (auto _ : state) {
        // The file read alone, then the working resolution alone, on a mesh of their own.
        auto t0 = Clock::now();
        KxMesh::KxCMesh raw;
        KxMesh::KxCIOOption plain(0, 0.0f);
        KxMesh::KxCIOManager::InstancePtr()->Read_Mesh(&raw, path, plain);
        read_s += Seconds_Since(t0);
        read_vertices = raw.n_vertices();
        t0 = Clock::now();
        KxMesh::KxCVertexMap map;
        KxMesh::To_Working_Resolution(raw, *Working_Band(io), map);
        working_s += Seconds_Since(t0);
        working_vertices = raw.n_vertices();
        // Then the real thing: the window's open and Generate.
        KxCOrvaneDriver driver(ORVANE_SOURCE_DIR, *view, *light);
        driver.Form_Init();
        driver.set_Model_Loaded_Handler([&](KxCAppMesh& mesh) {
            KxOGLPanel::Frame_Box(*view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0, 0);
        });
        KxCIOProp open = io;
        t0 = Clock::now();
        if (!driver.Read_OrvImage(&open, path)) return state.SkipWithError("the model cannot be read");
        load_s += Seconds_Since(t0);
        light->Repaint();
        std::ostringstream quiet;
        auto* saved = std::cout.rdbuf(quiet.rdbuf());
        t0 = Clock::now();
        driver.ToolBarExecuBtn_Click();
        generate_s += Seconds_Since(t0);
        std::cout.rdbuf(saved);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["vertices_read"] = static_cast<double>(read_vertices);
    state.counters["vertices_working"] = static_cast<double>(working_vertices);
    state.counters["read_s"] = read_s / n;
    state.counters["working_s"] = working_s / n;
    state.counters["open_s"] = load_s / n;
    state.counters["generate_s"] = generate_s / n;
    state.counters["open_and_generate_s"] = (load_s + generate_s) / n;
}

} // namespace

// Argument: how many times every triangle of the armadillo is split into four.
BENCHMARK(BM_Load_And_Generate)
    ->DenseRange(0, 2)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kSecond)
    ->UseRealTime();
