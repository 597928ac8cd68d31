// Geodesic patch parameterization of many splats on a real model: splats per
// second at the default radius (Radius_Ratio x average edge, at least the
// longest edge at the centre), Trick set as in the pipeline.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_support.h"
#include "params/KxCDecalParam.h"
#include "splats/KxCDecalCntr.h"
#include "splats/KxCGEMap.h"
#include "ui/KxCHeadlessPanel.h"

namespace {

// Times one Parameterize call over a fixed set of splats on the loaded model, then reports the
// rate and the mean patch size from the last run.
void BM_GEMap_Parameterize(benchmark::State& state, const char* name)
{
    constexpr int kW = 1024, kH = 768;
    // Every stride-th vertex gets a splat: with Arg(10) and 1000 vertices, vertices 0, 10, …, 990
    // give 100 splats.
    const int stride = static_cast<int>(state.range(0));
    // The context exists before the model is loaded and the view captured; without one the
    // benchmark stops before any loading.
    auto panel = KxOGLPanel::KxCHeadlessPanel::Create(kW, kH);
    if (!panel) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    auto mesh = orvane_bench::Load_Or_Skip(state, name);
    if (!mesh) return;
    orvane_bench::Capture_View(kW, kH);

    const OrvaneImage::KxCDecalParam param; // Radius_Ratio 5.0
    // With Radius_Ratio 5.0 and an average edge of 0.01 the base is 0.05; a vertex whose longest
    // edge is 0.08 gets radius 0.08 instead.
    const double base = param.Radius_Ratio() * mesh->Avg_Edge();
    const auto& longest = mesh->Max_VertexEdges();
    OrvaneImage::KxCDecalCntr cntr;
    for (int v = 0; v < static_cast<int>(mesh->n_vertices()); v += stride) {
        auto* d = new OrvaneImage::KxCDecal;
        d->VertexIdx() = v;
        d->Radius2() = d->Radius() = std::max(base, longest[v]);
        d->Point3D() = mesh->point(mesh->vertex_handle(v));
        cntr.Decals().push_back(d);
    }

    auto* gemap = OrvaneImage::KxCGEMap::InstancePtr();
    for (auto _ : state) {
        // Set before every call so each iteration runs with the same setting.
        gemap->Trick() = true;
        if (!gemap->Parameterize(mesh.get(), &cntr, &param)) {
            state.SkipWithError("parameterization failed");
            return;
        }
        benchmark::ClobberMemory();
    }

    // These sizes come from the last iteration's parameterization, since each call refills the
    // same decals.
    double vertices = 0, faces = 0;
    for (OrvaneImage::KxCDecal* d : cntr.Decals()) {
        vertices += d->VertexIndices().size();
        faces += d->FaceIndices().size();
    }
    const double n = static_cast<double>(cntr.Decals().size());
    state.counters["splats"] = n;
    // kIsRate divides splats times iterations by the elapsed time, giving splats per second.
    state.counters["splats_per_s"] =
        benchmark::Counter(n * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["mean_patch_vertices"] = vertices / n;
    state.counters["mean_patch_faces"] = faces / n;
    state.counters["radius_over_avg_edge"] = param.Radius_Ratio();
}
BENCHMARK_CAPTURE(BM_GEMap_Parameterize, armadillo, "armadillo.obj")->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
