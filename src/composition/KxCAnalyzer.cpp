/*
 * Carries out the analysis steps shared by still images and frames: it checks inputs, filters and
 * perturbs splat grids, and lays sampling windows over the object. Run_Analysis sets the order. It
 * converts the splats through the subclass's Convert_Decals_to_DecalGrids, runs Filter on the
 * merged grids, runs Perturb for still images, then runs one Sample per layer into window
 * containers the caller owns. Sample, Perturb and Filter each call the global reseed on entry. The
 * multi-resolution parameters are shared state: Run_Analysis writes Cur_Ratio before each Sample
 * reads it.
 */
#include "composition/KxCAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCWndGrid.h"
#include "params/KxCDecalGParam.h"
#include "util/AppGlobal.h"
#include "util/KxDebug.h"
#include "util/KxRandom.h"
#include "sampling/KxCSampleMask.h"
#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

namespace {

const char* const kClass = "KxCAnalyzer";

void Reseed_If_Fixed()
{
    // Called first in Sample, Perturb and Filter, before any random draw they make.
    AppGlobal::Reseed();
}

/// First and last step k (0 ... steps) of the lattice start + k whose position lies in [lo, hi].
bool Lattice_Range(double start, int steps, double lo, double hi, int& first, int& last)
{
    // Rounding lo up and hi down keeps only the whole steps that land inside. For example, start
    // 2.5, steps 10, lo 4, hi 8 gives first 2 and last 5, the positions 4.5 to 7.5.
    first = std::max(0, static_cast<int>(std::ceil(lo - start)));
    last = std::min(steps, static_cast<int>(std::floor(hi - start)));
    // An empty range, first > last, means no lattice position falls in the interval.
    return first <= last;
}

/// True when some pixel of the window (stepping by 1 from its lower-left corner) is on the
/// object. Only the lattice positions inside the mask rectangle can be, so only those are tested.
bool Touches_Object(const KxCWndGrid& window, KxCSampleMask& mask)
{
    const auto& c0 = window.Corners()[0];
    const auto& c2 = window.Corners()[2];
    const auto& r0 = mask.Rectangle()->Corners()[0];
    const auto& r2 = mask.Rectangle()->Corners()[2];
    int i0, i1, j0, j1;
    // The step count is the window's width floored, so a window of side 50 tests positions 0 to 50
    // from its corner. Each axis is clipped to the mask rectangle before any pixel is tested.
    if (!Lattice_Range(c0[0], static_cast<int>(std::floor(c2[0] - c0[0])), r0[0], r2[0], i0, i1)) return false;
    if (!Lattice_Range(c0[1], static_cast<int>(std::floor(c2[1] - c0[1])), r0[1], r2[1], j0, j1)) return false;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (mask.Intersect(c0[0] + i, c0[1] + j)) return true;
    return false;
}

/// Lists in the window the enabled grids that overlap it with their centre inside; returns their pixel count.
double Collect_Grids(KxCWndGrid& window, KxCDecalGCntr& grids)
{
    double area = 0.0;
    for (KxCGrid* g : grids.Grids()) {
        auto* grid = dynamic_cast<KxCDecalGrid*>(g);
        // A grid must be an enabled splat grid, overlap the window and have its centre inside it.
        // Other grid kinds are skipped.
        if (!grid || !grid->Enabled() || !grid->Intersect(window) || !window.Intersect(grid->Center())) continue;
        window.DecalGrids().push_back(grid);
        // The whole texture area counts even when part of the grid lies outside the window, so the
        // sum can exceed the window's own area.
        area += grid->Texture_Area();
    }
    return area;
}

} // namespace

bool KxCAnalyzer::Sample(KxCDecalGCntr* grids, KxCWndGCntr* windows, KxCSampleMask* mask, KxCDecalGParam* params)
{
    // The mask rectangle must be valid because its size sets the window side.
    if (!grids || !windows || !mask || !params || !mask->Rectangle()->is_Valid()) {
        Throw_Debug_Msg(kClass, "Sample", "Invalid inputs");
        return false;
    }
    Reseed_If_Fixed();
    const auto& mr = params->Multi_Resolution();
    const double move = mr.Perturb().Move_Factor();
    const KxCGrid& rect = *mask->Rectangle();
    const int w = static_cast<int>(rect.Width()), h = static_cast<int>(rect.Height());
    // For example, a 200x100 rectangle at Cur_Ratio 0.25 gives side 50, step 25, nx 8 and ny 4: 9
    // x 5 = 45 candidate windows.
    const int side = static_cast<int>(std::max(w, h) * mr.Cur_Ratio());
    if (side <= 10) {
        Throw_Debug_Msg(kClass, "Sample", "Window size is too small");
        return false;
    }
    // A step of half the side makes neighbouring windows overlap by half. The loops run to nx and
    // ny inclusive, so the last row and column reach past the rectangle.
    const double step = side * 0.5;
    const int nx = static_cast<int>(w / step), ny = static_cast<int>(h / step);
    const auto& c0 = rect.Corners()[0];
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            // Both shifts are drawn even when unused, so the windows do not change the sequence.
            int ox = static_cast<int>((KxUtils::Rand_Unit() - 0.5) * side * move);
            // Each shift lies within plus or minus half of side x move and is truncated toward
            // zero.
            int oy = static_cast<int>((KxUtils::Rand_Unit() - 0.5) * side * move);
            if (!mr.Perturb().Enabled()) ox = oy = 0;
            auto* window = new KxCWndGrid(KxUtils::Vec2d(c0[0] + i * step + ox, c0[1] + j * step + oy), side, side);
            bool keep = Touches_Object(*window, *mask);
            if (keep) {
                const double area = Collect_Grids(*window, *grids);
                // With side 50 a window needs at least 750 grid pixels, 30 % of 2500.
                keep = !window->DecalGrids().empty() && area / (double(side) * side) >= 0.3;
            }
            // Kept windows pass to the container, and rejected ones are freed here.
            if (keep) windows->Grids().push_back(window);
            else delete window;
        }
    if (windows->Grids().empty()) {
        Throw_Debug_Msg(kClass, "Sample", "Empty grid container");
        return false;
    }
    return true;
}

bool KxCAnalyzer::Perturb(KxCDecalGCntr* grids, KxCSampleMask* mask, KxCDecalGParam* params)
{
    if (!grids || !mask || !params) {
        Throw_Debug_Msg(kClass, "Perturb", "Invalid inputs");
        return false;
    }
    Reseed_If_Fixed();
    // Shifts scale with the mask rectangle's diagonal, so they follow the object's size on screen.
    const double d = mask->Rectangle()->Diagonal().norm();
    const double move = params->Perturb().Move_Factor(), turn = params->Perturb().Rotate_Factor();
    for (KxCGrid* g : grids->Grids()) {
        const double dx = (KxUtils::Rand_Unit() - 0.5) * 2.0 * d * move;
        const double dy = (KxUtils::Rand_Unit() - 0.5) * 2.0 * d * move;
        // The turn lies in plus or minus half the rotate factor. All three numbers are drawn
        // before the grid is checked, so the sequence does not depend on which grids are near the
        // silhouette.
        const double angle = (KxUtils::Rand_Unit() - 0.5) * turn;
        auto* grid = dynamic_cast<KxCDecalGrid*>(g);
        // Grids off the silhouette keep their transform unchanged.
        if (!grid || !grid->Boundary_Flag()) continue;
        grid->XForm().m_Move = KxUtils::Vec2d(dx, dy);
        grid->XForm().m_Angle = angle;
    }
    return true;
}

bool KxCAnalyzer::Filter(KxCDecalGCntr* grids, KxCSampleMask* mask, KxCDecalGParam* params)
{
    // Without object pixels there is no size to compare with.
    if (!grids || !mask || !params || mask->Area() == 0) {
        Throw_Debug_Msg(kClass, "Filter", "Invalid inputs");
        return false;
    }
    Reseed_If_Fixed();
    const double area = mask->Area(), ratio = params->Filter().Area_Ratio();
    for (KxCGrid* g : grids->Grids())
        if (auto* grid = dynamic_cast<KxCDecalGrid*>(g)) grid->Enabled() = grid->Texture_Area() / area >= ratio;
    return true;
}

bool KxCAnalyzer::Run_Analysis(const char* cls, bool still, KxCDecalCntr* decals, KxCDecalGCntr* merged,
                               KxCDecalGCntr* unmerged, std::vector<KxCWndGCntr*>* windows, KxCSampleMask* mask,
                               KxCDecalGParam* params)
{
    // The window list must start empty, because layers are appended to it. An unmerged container
    // is required only for still images.
    if (!decals || !merged || (still && !unmerged) || (windows && !windows->empty()) || !mask || !params) {
        Throw_Debug_Msg(cls, "Analyze", "Invalid inputs");
        return false;
    }
    // A frame's conversion always receives a null unmerged container, whatever the caller passed.
    if (!still) unmerged = nullptr;
    if (!Convert_Decals_to_DecalGrids(&decals->Decals(), merged, unmerged, mask, params)) {
        Throw_Debug_Msg(cls, "Analyze", "Convert_Decals_to_DecalGrids failed");
        return false;
    }
    if (params->Filter().Enabled() && !Filter(merged, mask, params)) {
        Throw_Debug_Msg(cls, "Analyze", "Filter failed");
        return false;
    }
    if (still && !Perturb(merged, mask, params)) {
        Throw_Debug_Msg(cls, "Analyze", "Perturb failed");
        return false;
    }
    if (!windows) return true;
    KxCDecalGCntr* source = still ? unmerged : merged;
    auto& mr = params->Multi_Resolution();
    for (int i = 0; i < mr.Layer(); ++i) {
        // Each layer doubles the ratio: a base of 0.125 over three layers gives 0.125, 0.25 and
        // 0.5. The last value stays in params afterwards.
        mr.set_Cur_Ratio(mr.Base_Ratio() * std::ldexp(1.0, i));
        auto* layer = new KxCWndGCntr;
        if (Sample(source, layer, mask, params)) {
            windows->push_back(layer);
            continue;
        }
        delete layer;
        // A failed layer is freed and reported, and the loop goes on. The result stays true even
        // when no layer succeeds.
        Throw_Debug_Msg(cls, "Analyze", "Sample Windows : Layer " + std::to_string(i + 1) + " failed");
    }
    return true;
}

bool KxCAnalyzer::Check_Convert_Inputs(const char* cls, std::vector<KxCDecal*>* decals, KxCDecalGCntr* merged,
                                       KxCSampleMask* mask, KxCDecalGParam* params)
{
    const cv::Mat* object = mask ? mask->Mask_Image()->Image() : nullptr;
    if (!decals || decals->empty() || !merged || !object || !params) {
        Throw_Debug_Msg(cls, "Convert_Decals_to_DecalGrids", "Invalid inputs");
        return false;
    }
    const KxCGrid& rect = *mask->Rectangle();
    // The object image must match the rectangle's truncated width and height.
    if (!rect.is_Valid() || object->cols != static_cast<int>(rect.Width()) ||
        object->rows != static_cast<int>(rect.Height())) {
        Throw_Debug_Msg(cls, "Convert_Decals_to_DecalGrids", "Invalid mask rectangle");
        return false;
    }
    return true;
}

} // namespace OrvaneImage
