// A camouflage video at 1024 x 768, frame by frame through the driver's playback steps: the
// time of each step of a frame (the first frame, sampled afresh, apart from the later ones,
// which move its splats), what recording a frame adds (its scene bitmap and its traced EPS),
// the share of a frame's visible splats visible again in the next, and the same "GL floor"
// as the still picture's. On the bundled cactus and on the armadillo bent by keyframes made
// here. Whole_Movie times the real command making the cactus's 37 frames and its movie.
#include <OpenMesh/Core/IO/MeshIO.hh>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "bench_costs.h"
#include "bench_gl_floor.h"
#include "bench_process.h"
#include "bench_support.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxModelLoading.h"
#include "splats/KxSplatCarryOver.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"
#include "util/KxCTimer.h"

namespace {

using namespace OrvaneImage;
using orvane_bench::KxCScratch;
using orvane_bench::KxGLFloor;
using orvane_bench::Ms_Since;
constexpr int kW = 1024, kH = 768;
const std::string kCactus = ORVANE_SOURCE_DIR "/data/animations/cactus.ov";

using KxCInputs = std::vector<std::string> (*)(const KxCScratch&);

std::vector<std::string> Cactus(const KxCScratch&) { return {kCactus}; }

/// Four keyframes of the armadillo bent forward about a horizontal axis at its feet, each
/// vertex by an angle growing with its height, up to 0, 20, 40 and 60 degrees at the top;
/// written into scratch. None when the model is absent.
std::vector<std::string> Bent_Armadillo(const KxCScratch& scratch)
{
    const std::string model = orvane_bench::Model_Path("armadillo.obj");
    KxMesh::KxTriMesh mesh;
    if (model.empty() || !OpenMesh::IO::read_mesh(mesh, model)) return {};
    double lo = 1e300, hi = -1e300;
    for (auto v : mesh.vertices()) lo = std::min(lo, mesh.point(v)[1]), hi = std::max(hi, mesh.point(v)[1]);
    std::vector<std::string> keys;
    for (int k = 0; k < 4; ++k) {
        std::ostringstream obj;
        obj.precision(17);
        for (auto v : mesh.vertices()) {
            const auto& p = mesh.point(v);
            const double a = k * 20.0 * M_PI / 180.0 * (p[1] - lo) / (hi - lo), dy = p[1] - lo, dz = p[2];
            obj << "v " << p[0] << " " << lo + dy * std::cos(a) - dz * std::sin(a) << " "
                << dy * std::sin(a) + dz * std::cos(a) << "\n";
        }
        for (auto f : mesh.faces()) {
            obj << "f";
            for (auto v : mesh.fv_range(f)) obj << " " << v.idx() + 1;
            obj << "\n";
        }
        keys.push_back(scratch / ("bent_" + std::to_string(k) + ".obj"));
        std::ofstream(keys.back()) << obj.str();
    }
    return keys;
}

/// Sums over frames, per counter name.
using KxCSums = std::map<std::string, double>;

/// Adds the timer's step labels of the frame just made, under prefix.
void Add_Steps(KxCSums& sums, const std::string& prefix)
{
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    sums[prefix + "frame_ms"] += timer.Elapsed("Create orvane frame");
    for (const char* step : {"Sample", "Parameterize", "Analyze", "Stamp"})
        sums[prefix + step + "_ms"] += timer.Elapsed(step);
}

void BM_Video_Frame(benchmark::State& state, KxCInputs inputs)
{
    const KxCScratch scratch;
    const std::vector<std::string> paths = inputs(scratch);
    if (paths.empty()) return state.SkipWithError("model not found (../shared/models)");
    auto view = KxOGLPanel::KxCHeadlessPanel::Create(kW, kH);
    auto light = KxOGLPanel::KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) return state.SkipWithError("no headless OpenGL context");
    KxCOrvaneDriver driver(ORVANE_SOURCE_DIR, *view, *light);
    driver.Form_Init();
    driver.set_Model_Loaded_Handler([&](KxCAppMesh& mesh) {
        KxOGLPanel::Frame_Box(*view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0, 0);
    });
    driver.AIOProp() = Animation_Options();
    driver.OVParam().set_Classic(state.range(0) == 0);
    if (!driver.Read_OrvVideo(&driver.AIOProp(), paths, paths.size() > 1 ? std::optional<int>(3) : std::nullopt))
        return state.SkipWithError("the animation cannot be read");
    driver.Posted_Calls().Run_Until([&] { return !driver.Reading_Keyframes(); });
    light->Repaint();
    KxCAppItem& item = *driver.AppItem();
    KxCMeshItem& mesh = *item.CurMeshItem();
    item.AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    driver.Set_Record_Paths(scratch / "frame.eps");
    driver.ToolBarRecBtn_Click(true);
    const int frames = mesh.Mesh()->Total_Frames();

    KxCSums sums;
    KxGLFloor floor;
    double carried = 0;
    int carried_frames = 0;
    for (auto _ : state) {
        item.set_First_Frame(true);
        std::vector<bool> visible;
        for (int i = 0; i < frames; ++i) {
            std::ostringstream quiet;
            auto* saved = std::cout.rdbuf(quiet.rdbuf());
            KxUtils::Clear_Costs();
            const auto t0 = orvane_bench::Clock::now();
            const bool made = i == 0 ? driver.OrvVideo_Goto(&item, &mesh, 0)
                                     : driver.OrvVideo_Playback(&item, &mesh, KxEnumPlaybackMode::Playback);
            const double step_ms = Ms_Since(t0);
            std::cout.rdbuf(saved);
            if (!made) return state.SkipWithError("a frame failed");
            Add_Steps(sums, i == 0 ? "first_" : "");
            // The later frames' costs; recording is left out, it is counted apart.
            if (i > 0) orvane_bench::Take_Costs(sums);
            if (i > 0) sums["record_ms"] += step_ms - KxUtils::KxCTimer::InstancePtr()->Elapsed("Create orvane frame");
            state.PauseTiming();
            // What a window adds to show the frame: a paint of the view.
            if (i > 0) {
                const auto p0 = orvane_bench::Clock::now();
                view->Repaint();
                sums["paint_ms"] += Ms_Since(p0);
            }
            const std::vector<bool> now = Visible_Splats(*mesh.DecalCntr());
            if (const double c = Carried_Over(visible, now); i > 0 && c >= 0) carried += c, ++carried_frames;
            visible = now;
            floor += orvane_bench::Measure_Floor(item);
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(state.iterations()), later = n * (frames - 1);
    for (const auto& [name, ms] : sums) state.counters[name] = ms / (name.rfind("first_", 0) == 0 ? n : later);
    floor.Report(state, n * frames);
    state.counters["carried_over"] = carried_frames ? carried / carried_frames : 0.0;
    state.counters["frames"] = frames;
    state.counters["splats"] = static_cast<double>(mesh.DecalCntr()->Decals().size());
}

void BM_Whole_Movie(benchmark::State& state)
{
    const std::string orvane = orvane_bench::Orvane_Program();
    const KxCScratch scratch;
    std::map<std::string, double> totals;
    for (auto _ : state) {
        for (const char* movie : {"", "gif", "mp4"}) {
            std::vector<std::string> argv = {orvane, "video", kCactus, "-o", scratch / "cactus.eps"};
            if (*movie) argv.insert(argv.end(), {"--movie", scratch / (std::string("cactus.") + movie)});
            int status = 0;
            totals[std::string("total_") + (*movie ? movie : "frames") + "_ms"] += orvane_bench::Child_Ms(argv, status);
            if (status != 0) return state.SkipWithError("orvane video failed");
        }
    }
    for (const auto& [name, ms] : totals) state.counters[name] = ms / static_cast<double>(state.iterations());
}

} // namespace

// Each repetition makes every frame of the animation once; read the medians. The argument is
// the composition: 0 classic, 1 quilted.
BENCHMARK_CAPTURE(BM_Video_Frame, cactus, &Cactus)
    ->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Video_Frame, bent_armadillo, &Bent_Armadillo)
    ->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The 37-frame cactus: the frames alone (traced EPS and scene bitmaps), then with a GIF or an MP4.
BENCHMARK(BM_Whole_Movie)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
