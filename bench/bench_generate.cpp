// The Generate command on real models at 1024 x 768 for each difficulty, in the
// classic and the quilted composition: the time of each step, what the steps made, and the "GL floor", the GL work no
// generation of this picture can avoid, measured on the same products.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

#include "bench_costs.h"
#include "bench_gl_floor.h"
#include "bench_support.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxModelLoading.h"
#include "util/KxCTimer.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"

namespace {

using namespace OrvaneImage;
using orvane_bench::KxGLFloor;
constexpr int kW = 1024, kH = 768;

// Sums the grids of every layer; no layers give 0.
std::size_t Grid_Count(const std::vector<KxCWndGCntr*>& layers)
{
    std::size_t n = 0;
    for (const KxCWndGCntr* c : layers) n += c->Grids().size();
    return n;
}

void BM_Generate(benchmark::State& state, const char* name)
{
    const std::string path = orvane_bench::Model_Path(name);
    if (path.empty()) return state.SkipWithError("model not found (../shared/models)");
    // A view panel at the picture's size and a small light panel, both handed to the driver.
    auto view = KxOGLPanel::KxCHeadlessPanel::Create(kW, kH);
    auto light = KxOGLPanel::KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) return state.SkipWithError("no headless OpenGL context");
    KxCOrvaneDriver driver(ORVANE_SOURCE_DIR, *view, *light);
    driver.Form_Init();
    // range(1) 0 selects classic, 1 quilted; range(0) is the difficulty.
    driver.OIParam().set_Classic(state.range(1) == 0);
    driver.OIParam().set_Difficulty(static_cast<KxEnumDifficulty>(state.range(0)));
    // On load, the view is framed on the model's bounding box.
    driver.set_Model_Loaded_Handler([&](KxCAppMesh& mesh) {
        KxOGLPanel::Frame_Box(*view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0, 0);
    });
    KxCIOProp io = Still_Image_Options();
    if (!driver.Read_OrvImage(&io, path)) return state.SkipWithError("the model cannot be read");
    light->Repaint();

    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    std::map<std::string, double> step_ms;
    KxGLFloor floor;
    orvane_bench::KxCCostSums costs;
    for (auto _ : state) {
        // Output during generation goes to a discarded stream; the real buffer is restored once
        // the costs are taken.
        std::ostringstream quiet;
        auto* saved = std::cout.rdbuf(quiet.rdbuf());
        // Clearing first leaves only this generation's costs for Take_Costs.
        KxUtils::Clear_Costs();
        const orvane_bench::KxCSpan span;
        driver.ToolBarExecuBtn_Click();
        span.Add_To(costs, "generate_");
        orvane_bench::Take_Costs(costs);
        std::cout.rdbuf(saved);
        // Step times add up over iterations and are divided by the iteration count below.
        for (const std::string& label : timer.Labels()) step_ms[label] += timer.Elapsed(label);
        // The floor is measured with timing paused so it stays out of the benchmark's own time; it
        // reuses what this generation just made.
        state.PauseTiming();
        floor += orvane_bench::Measure_Floor(*driver.AppItem());
        state.ResumeTiming();
    }
    // With Iterations(1) n is 1, so each of the three repetitions reports its own generation.
    const double n = static_cast<double>(state.iterations());
    // Counter names without blanks keep the console table readable.
    for (const auto& [label, ms] : step_ms) {
        std::string name = label;
        std::replace(name.begin(), name.end(), ' ', '_');
        // A label "a b" summing 60 ms over one iteration becomes counter "a_b_ms" = 60.
        state.counters[name + "_ms"] = ms / n;
    }
    floor.Report(state, n);
    orvane_bench::Report_Sums(state, costs, n);
    // These counts describe the products of the last generation.
    KxCAppItem& item = *driver.AppItem();
    KxCMeshItem& m = *item.CurMeshItem();
    state.counters["splats"] = static_cast<double>(m.DecalCntr()->Decals().size());
    state.counters["merged_grids"] = static_cast<double>(m.DecalGridCntr()->Grids().size());
    state.counters["windows"] = static_cast<double>(Grid_Count(m.WindowGridCntrs()));
    std::size_t stamps = 0;
    for (const KxCStampGCntr* c : item.StampGridCntrs()) stamps += c->Grids().size();
    state.counters["stamps"] = static_cast<double>(stamps);
    state.counters["layers"] = static_cast<double>(m.WindowGridCntrs().size());
}

} // namespace

// Difficulty 0 = easy, 1 = medium, 2 = hard; composition 0 = classic, 1 = quilted.
BENCHMARK_CAPTURE(BM_Generate, armadillo, "armadillo.obj")
    ->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// The same six difficulty and composition pairs, three repetitions each, with only aggregates
// reported.
BENCHMARK_CAPTURE(BM_Generate, bunny_cgal, "bunny_cgal.obj")
    ->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
