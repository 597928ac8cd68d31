#include "sampling/KxCMotionSampler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "analysis/KxCAppMesh.h"
#include "params/KxCDecalParam.h"
#include "params/KxCSampleParam.h"
#include "util/KxRandom.h"
#include "splats/KxCDecalCntr.h"

namespace OrvaneImage {

namespace {

/// Points at least a spacing apart, found through a grid of cells a spacing wide.
class KxCSpacedPoints {
public:
    explicit KxCSpacedPoints(double spacing) : m_Spacing(spacing) {}

    /// True when no point taken lies closer than the spacing to p.
    bool Free(const KxUtils::Vec3d& p) const
    {
        const auto [x, y, z] = Cell(p);
        for (int i = x - 1; i <= x + 1; ++i)
            for (int j = y - 1; j <= y + 1; ++j)
                for (int k = z - 1; k <= z + 1; ++k) {
                    const auto it = m_Cells.find({i, j, k});
                    if (it == m_Cells.end()) continue;
                    for (const KxUtils::Vec3d& q : it->second)
                        if ((q - p).norm() < m_Spacing) return false;
                }
        return true;
    }
    void Take(const KxUtils::Vec3d& p) { m_Cells[Cell(p)].push_back(p); }

private:
    using Key = std::tuple<int, int, int>;
    Key Cell(const KxUtils::Vec3d& p) const
    {
        return {static_cast<int>(std::floor(p[0] / m_Spacing)), static_cast<int>(std::floor(p[1] / m_Spacing)),
                static_cast<int>(std::floor(p[2] / m_Spacing))};
    }

    double m_Spacing;
    std::map<Key, std::vector<KxUtils::Vec3d>> m_Cells;
};

// Vertices drawn for a crowded splat before it stays where it is.
constexpr int kRespace_Tries = 30;

KxUtils::Vec3d Position(const KxCAppMesh* mesh, int v) { return mesh->point(KxCAppMesh::VertexHandle(v)); }

} // namespace

std::vector<int> KxCMotionSampler::K_Ring(const KxCAppMesh* mesh, int v, int k)
{
    std::vector<int> ring{v};
    std::vector<int> front{v}, next;
    for (int step = 0; step < k && !front.empty(); ++step) {
        next.clear();
        for (const int u : front)
            for (auto w : mesh->vv_range(KxCAppMesh::VertexHandle(u)))
                if (std::find(ring.begin(), ring.end(), w.idx()) == ring.end()) {
                    ring.push_back(w.idx());
                    next.push_back(w.idx());
                }
        front.swap(next);
    }
    return ring;
}

bool KxCMotionSampler::Sample(KxCAppMesh* mesh, KxCSampleMask* mask, KxCDecalCntr* cntr, const KxCSampleParam* sparam,
                              KxCDecalParam* dparam)
{
    if (!Begin_Sample("KxCMotionSampler", mesh, mask, cntr, sparam, dparam)) return false;
    const KxCRandSParam& rp = sparam->Random();
    // A ring size below 1 would divide by zero; it means the direct neighbours.
    const int ring_size = std::max(rp.Ring_Size(), 1);
    const double base = dparam->Radius_Ratio() * mesh->Avg_Edge();
    auto place = [&](KxCDecal* decal, int v) {
        Setup_Decal(mesh, decal, v, base, dparam);
        Project_Decal(decal);
        Test_Visibility(mesh, mask, decal, rp.Depth_Ratio());
    };
    // Half the spacing: splats may drift closer as they move, but not pile onto one another.
    KxCSpacedPoints taken(0.5 * rp.Radius_Ratio() * mesh->Avg_Edge());
    std::vector<KxCDecal*> crowded;
    for (KxCDecal* decal : cntr->Decals()) {
        if (decal->VertexIdx() < 0 || decal->VertexIdx() >= static_cast<int>(mesh->n_vertices())) continue;
        const int k = KxUtils::Rand() % ring_size + 1;
        const std::vector<int> ring = K_Ring(mesh, decal->VertexIdx(), k);
        const float draw = static_cast<float>(KxUtils::Rand());
        const float last = static_cast<float>(ring.size()) - 1.0f;
        const auto i = static_cast<std::size_t>(draw / 32767.0 * last);
        const int v = ring[std::min(i, ring.size() - 1)];
        place(decal, v);
        if (!rp.Respace()) continue;
        if (taken.Free(Position(mesh, v))) taken.Take(Position(mesh, v));
        else crowded.push_back(decal);
    }
    // A crowded splat moves to a free vertex drawn at random, so the splats stay as spread as
    // the first frame placed them.
    const int nv = static_cast<int>(mesh->n_vertices());
    for (KxCDecal* decal : crowded)
        for (int t = 0; t < kRespace_Tries; ++t) {
            const int v = static_cast<int>(((static_cast<long>(KxUtils::Rand()) << 15) | KxUtils::Rand()) % nv);
            if (!taken.Free(Position(mesh, v))) continue;
            place(decal, v);
            taken.Take(Position(mesh, v));
            break;
        }
    return true;
}

} // namespace OrvaneImage
