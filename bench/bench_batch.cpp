// Stimulus sets: 40 pictures of 4 models at 640 x 480 made by one orvane batch (its worker
// processes keep a GL context and each model loaded) against 40 orvane image processes, and
// one picture through the library's call, the figure the Python module's overhead is set against.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_process.h"
#include "bench_support.h"
#include "orvane/orvane.h"

namespace {

using namespace orvane_bench;

constexpr int kPictures = 40;
const char* const kModels[] = {"armadillo.obj", "bunny_npm.obj", "cow.obj", "fandisk.obj"};

/// The row's view: orbits spread around each model.
std::string Orbit(int i) { return std::to_string((i * 37) % 360 - 180) + "," + std::to_string((i * 7) % 40 - 20); }

const char* Difficulty(int i) { return i % 3 == 0 ? "easy" : i % 3 == 1 ? "medium" : "hard"; }

/// Writes the set's manifest; false when a model is missing.
bool Write_Manifest(const std::string& file)
{
    std::ofstream out(file);
    out << "model,view,difficulty,size,seed\n";
    for (int i = 0; i < kPictures; ++i) {
        const std::string model = Model_Path(kModels[i % 4]);
        if (model.empty()) return false;
        out << model << ",\"" << Orbit(i) << "\"," << Difficulty(i) << ",640x480," << i + 1 << "\n";
    }
    return static_cast<bool>(out);
}

void Report_Rate(benchmark::State& state, double ms)
{
    state.counters["pictures_per_s"] = kPictures * state.iterations() / (ms / 1000.0);
}

void BM_Batch_Set(benchmark::State& state)
{
    const int jobs = static_cast<int>(state.range(0));
    double ms = 0;
    for (auto _ : state) {
        KxCScratch scratch;
        if (!Write_Manifest(scratch / "set.csv")) return state.SkipWithError("model not found (../shared/models)");
        int status = 0;
        ms += Child_Ms({Orvane_Program(), "batch", scratch / "set.csv", "-o", scratch / "out", "-j", std::to_string(jobs),
                        "--no-score"},
                       status);
        if (status != 0) return state.SkipWithError("orvane batch failed");
    }
    Report_Rate(state, ms);
}
BENCHMARK(BM_Batch_Set)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Image_Processes(benchmark::State& state)
{
    double ms = 0;
    for (auto _ : state) {
        KxCScratch scratch;
        for (int i = 0; i < kPictures; ++i) {
            const std::string model = Model_Path(kModels[i % 4]);
            if (model.empty()) return state.SkipWithError("model not found (../shared/models)");
            int status = 0;
            ms += Child_Ms({Orvane_Program(), "image", model, "-o", scratch / (std::to_string(i) + ".png"), "--orbit",
                            Orbit(i), "--difficulty", Difficulty(i), "--size", "640x480", "--seed", std::to_string(i + 1)},
                           status);
            if (status != 0) return state.SkipWithError("orvane image failed");
        }
    }
    Report_Rate(state, ms);
}
BENCHMARK(BM_Image_Processes)->Unit(benchmark::kSecond)->Iterations(1);

/// One picture of the cow at 640 x 480 through orvane::generate (bench/bench_python.py times
/// the same call from Python).
void BM_Api_Generate(benchmark::State& state)
{
    const std::string cow = std::string(ORVANE_SOURCE_DIR) + "/data/models/cow.obj";
    orvane::Context context;
    const orvane::Model model = orvane::load(context, cow);
    if (!model.status()) return state.SkipWithError(model.status().reason().c_str());
    orvane::View view;
    view.width = 640;
    view.height = 480;
    view.yaw = 30;
    for (auto _ : state) {
        const orvane::Picture picture = orvane::generate(model, view);
        if (!picture.status) return state.SkipWithError(picture.status.reason().c_str());
        benchmark::DoNotOptimize(picture.image.pixels.data());
    }
}
BENCHMARK(BM_Api_Generate)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
