#pragma once
// The "GL floor" of a composed picture: the GL work no generation of it can avoid
// (the model drawn for its mask and its importance, the splats drawn alone and merged,
// the composed picture), measured on what a generation made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_process.h"
#include "composition/KxDecalRaster.h"
#include "gl/KxOGL.h"
#include "mesh/KxCRenderInfo.h"
#include "pipeline/driver/KxItemRendering.h"
#include "render/KxCViewScope.h"

namespace orvane_bench {

using namespace OrvaneImage;
using Clock = std::chrono::steady_clock;

/// The unavoidable GL work of one picture, in milliseconds.
struct KxGLFloor {
    double mask = 0, importance = 0, splats = 0, merged = 0, composed = 0;
    double Total() const { return mask + importance + splats + merged + composed; }
    KxGLFloor& operator+=(const KxGLFloor& f)
    {
        mask += f.mask, importance += f.importance, splats += f.splats, merged += f.merged, composed += f.composed;
        return *this;
    }
    /// The counters of the floor summed over n pictures, per picture.
    void Report(benchmark::State& state, double n) const
    {
        state.counters["GL_floor_ms"] = Total() / n;
        state.counters["floor_mask_importance_ms"] = (mask + importance) / n;
        state.counters["floor_splats_ms"] = splats / n;
        state.counters["floor_merged_ms"] = merged / n;
        state.counters["floor_composed_ms"] = composed / n;
    }
};

// One draw of the model in the captured view (its geometry alone, or unlit with its
// colours) and the read of the object's rectangle that the pass needs.
inline double Model_Pass(KxCAppMesh& mesh, const KxCGrid& rect, bool geometry_only, GLenum format, GLenum type)
{
    const int x = static_cast<int>(rect.Corners()[0][0]), y = static_cast<int>(rect.Corners()[0][1]);
    const int w = static_cast<int>(rect.Width()), h = static_cast<int>(rect.Height());
    std::vector<unsigned int> pixels(static_cast<std::size_t>(w) * h);
    KxMesh::KxCRenderInfo& info = *mesh.get_RenderInfo();
    const bool lit = info.get_Light_Mode();
    info.set_Light_Mode(false);
    const auto t0 = Clock::now();
    {
        const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (geometry_only) mesh.Render_Geometry();
        else mesh.Render();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, format, type, pixels.data());
    }
    const double ms = Ms_Since(t0);
    info.set_Light_Mode(lit);
    return ms;
}

inline KxGLFloor Measure_Floor(KxCAppItem& item)
{
    KxCMeshItem& m = *item.CurMeshItem();
    KxGLFloor f;
    const KxCGrid& rect = *m.SampleMask()->Rectangle();
    f.mask = Model_Pass(*m.Mesh(), rect, true, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
    f.importance = Model_Pass(*m.Mesh(), rect, false, GL_RED, GL_UNSIGNED_BYTE);
    std::vector<KxCDecal*>& decals = m.DecalCntr()->Decals();
    {
        const KxCRasterScope scope;
        auto t0 = Clock::now();
        for (KxCDecal* d : decals)
            if (is_Eligible(*d)) benchmark::DoNotOptimize(Draw_Alone(*d).data);
        f.splats = Ms_Since(t0);
        t0 = Clock::now();
        benchmark::DoNotOptimize(Draw_Merged(decals, *m.SampleMask()->Rectangle()).data);
        f.merged = Ms_Since(t0);
    }
    const auto t0 = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Render_Orvane(&item);
    glFinish();
    f.composed = Ms_Since(t0);
    return f;
}

} // namespace orvane_bench
