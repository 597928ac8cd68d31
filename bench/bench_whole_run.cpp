// The whole `orvane image` run on a model at 1024 x 768, split into what it spends: process
// start-up, the GL start (driver and first contexts), the headless panels, the splat texture,
// the model load, the five steps and the save (PNG, and EPS through the tracer), beside the
// wall clock of the real command. Child processes give what only a fresh process pays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "bench_costs.h"
#include "bench_process.h"
#include "bench_support.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxModelLoading.h"
#include "ui/KxCHeadlessPanel.h"
#include "ui/KxViewFraming.h"
#include "util/KxCTimer.h"

namespace {

using namespace OrvaneImage;
using KxOGLPanel::KxCHeadlessPanel;
using orvane_bench::Child_Ms;
using orvane_bench::KxCScratch;
using orvane_bench::Ms_Since;
using Clock = std::chrono::steady_clock;
constexpr int kW = 1024, kH = 768;

/// Milliseconds of each part of one in-process run, keyed by counter name.
using KxCSplit = std::map<std::string, double>;

/// Opens the model as the command does: options, framing, read, the light panel's paint.
bool Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light, const std::string& model)
{
    driver.OIParam().set_Difficulty(KxEnumDifficulty::Easy);
    KxCIOProp& io = driver.IOProp();
    io = Still_Image_Options();
    driver.set_Model_Loaded_Handler([&](KxCAppMesh& mesh) {
        KxOGLPanel::Frame_Box(view, mesh.get_AABB()->MinPoint(), mesh.get_AABB()->MaxPoint(), 0, 0);
    });
    if (!driver.Read_OrvImage(&io, model)) return false;
    driver.AppItem()->CurMeshItem()->Update_Mesh();
    light.Repaint();
    return true;
}

/// Generates the picture and saves it as PNG and as EPS, each part timed.
bool Generate_And_Save(KxCOrvaneDriver& driver, const KxCScratch& scratch, KxCSplit& split)
{
    auto t0 = Clock::now();
    driver.ToolBarExecuBtn_Click();
    split["steps_ms"] += Ms_Since(t0);
    auto& timer = *KxUtils::KxCTimer::InstancePtr();
    for (const std::string& label : timer.Labels()) {
        std::string name = label;
        std::replace(name.begin(), name.end(), ' ', '_');
        split["step_" + name + "_ms"] += timer.Elapsed(label);
    }
    KxCAppItem& item = *driver.AppItem();
    item.AppProp().set_Orvane_Mode(KxEnumOrvaneMode::Orvane);
    for (const std::string type : {"png", "eps"}) {
        t0 = Clock::now();
        if (!driver.Save_Image(&item, scratch / ("picture." + type), KxEnumOrvaneMode::Orvane)) return false;
        split["save_" + type + "_ms"] += Ms_Since(t0);
    }
    return true;
}

/// One in-process run of what `orvane image` does, each part timed; false when a part fails.
bool Run_Split(const std::string& model, const KxCScratch& scratch, KxCSplit& split)
{
    KxUtils::Clear_Costs();
    auto t0 = Clock::now();
    auto view = KxCHeadlessPanel::Create(kW, kH);
    auto light = KxCHeadlessPanel::Create(64, 64);
    if (!view || !light) return false;
    split["panels_ms"] += Ms_Since(t0);
    auto driver = std::make_unique<KxCOrvaneDriver>(ORVANE_SOURCE_DIR, *view, *light);
    t0 = Clock::now();
    driver->Form_Init();
    split["texture_ms"] += Ms_Since(t0);
    t0 = Clock::now();
    if (!Load(*driver, *view, *light, model)) return false;
    split["load_ms"] += Ms_Since(t0);
    if (!Generate_And_Save(*driver, scratch, split)) return false;
    t0 = Clock::now();
    driver.reset();
    light.reset();
    view.reset();
    split["teardown_ms"] += Ms_Since(t0);
    orvane_bench::Take_Costs(split);
    return true;
}

void BM_Whole_Run(benchmark::State& state, const std::string& model)
{
    if (model.empty()) return state.SkipWithError("model not found (../shared/models)");
    const std::string orvane = orvane_bench::Orvane_Program();
    const KxCScratch scratch;
    KxCSplit split;
    double startup = 0, gl_start = 0, total_png = 0, total_eps = 0;
    for (auto _ : state) {
        int status = 0;
        startup += Child_Ms({orvane, "--version"}, status);
        // A model that does not exist stops the command right after its panels and texture.
        gl_start += Child_Ms({orvane, "image", scratch / "absent.obj", "-o", scratch / "absent.png"}, status);
        total_png += Child_Ms({orvane, "image", model, "--size", "1024x768", "-o", scratch / "whole.png"}, status);
        if (status != 0) return state.SkipWithError("orvane image failed");
        total_eps += Child_Ms({orvane, "image", model, "--size", "1024x768", "-o", scratch / "whole.eps"}, status);
        std::ostringstream quiet;
        auto* saved = std::cout.rdbuf(quiet.rdbuf());
        const bool ran = Run_Split(model, scratch, split);
        std::cout.rdbuf(saved);
        if (!ran) return state.SkipWithError("the in-process run failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = startup / n;
    state.counters["gl_start_ms"] = (gl_start - startup) / n;
    state.counters["total_png_ms"] = total_png / n;
    state.counters["total_eps_ms"] = total_eps / n;
    for (const auto& [name, ms] : split) state.counters[name] = ms / n;
}

} // namespace

// Each repetition runs the command (and its in-process split) once; read the medians.
BENCHMARK_CAPTURE(BM_Whole_Run, cow, std::string(ORVANE_SOURCE_DIR "/data/models/cow.obj"))
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Whole_Run, armadillo, orvane_bench::Model_Path("armadillo.obj"))
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
