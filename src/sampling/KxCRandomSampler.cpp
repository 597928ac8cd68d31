/*
 * Places splats at a random subset of mesh vertices. A shuffled vertex list is cut to the target
 * count and thinned greedily, so kept centres stay at least the spacing apart. Each survivor is
 * set up, projected and visibility-tested before being appended, and Number then becomes the
 * container's total.
 */
#include "sampling/KxCRandomSampler.h"

#include <vector>

#include "analysis/KxCAppMesh.h"
#include "params/KxCDecalParam.h"
#include "params/KxCSampleParam.h"
#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

namespace {

/// Keeps a candidate unless an earlier kept one lies closer than d_min (quadratic in the count).
std::vector<bool> Thin(KxCAppMesh* mesh, const std::vector<int>& candidates, double d_min)
{
    const auto& points = mesh->property(mesh->get_VPoint_Prop()).data_vector();
    std::vector<bool> alive(candidates.size(), true);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!alive[i]) continue;
        const auto& p = points[candidates[i]];
        for (std::size_t j = i + 1; j < candidates.size(); ++j)
            if ((points[candidates[j]] - p).norm() < d_min) alive[j] = false;
    }
    return alive;
}

} // namespace

bool KxCRandomSampler::Sample(KxCAppMesh* mesh, KxCSampleMask* mask, KxCDecalCntr* cntr, const KxCSampleParam* sparam,
                              KxCDecalParam* dparam)
{
    if (!Begin_Sample("KxCRandomSampler", mesh, mask, cntr, sparam, dparam)) return false;
    const KxCRandSParam& rp = sparam->Random();
    const std::size_t nv = mesh->n_vertices();
    // Cur_Ratio of the vertex count, never below 0 nor above nv: 1000 vertices at 0.1 give 100
    // candidates, and at 1.5 they give all 1000.
    const auto n = std::min(nv, static_cast<std::size_t>(std::max(0.0, nv * rp.Cur_Ratio())));
    std::vector<int> order = Shuffled_Vertices(mesh);
    order.resize(n);
    // Earlier candidates in the shuffled order win, so which vertices survive depends on the
    // shuffle.
    const std::vector<bool> alive = Thin(mesh, order, rp.Radius_Ratio() * mesh->Avg_Edge());

    const double base = dparam->Radius_Ratio() * mesh->Avg_Edge();
    for (std::size_t i = 0; i < n; ++i) {
        if (!alive[i]) continue;
        auto* decal = new KxCDecal();
        Setup_Decal(mesh, decal, order[i], base, dparam);
        Project_Decal(decal);
        Test_Visibility(mesh, mask, decal, rp.Depth_Ratio());
        cntr->Decals().push_back(decal);
    }
    dparam->set_Number(static_cast<int>(cntr->Decals().size()));
    return true;
}

} // namespace OrvaneImage
