// The analysis and the stamping of real splats: a sphere seen head-on,
// sampled, parameterized and textured with the disc, as a still image is made.
#include <set>

#include "KxDiscImage.h"
#include "analysis/KxCAppMesh.h"
#include "composition/KxCAnalyzerOI.h"
#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCStamperCPP.h"
#include "composition/KxCWndGrid.h"
#include "composition/KxGridDrawing.h"
#include "params/KxCAppParam.h"
#include "params/KxCDecalGParam.h"
#include "params/KxCDecalParam.h"
#include "params/KxCSampleParam.h"
#include "util/KxPtrVector.h"
#include "sampling/KxCQuasiSampler.h"
#include "sampling/KxCStencilMask.h"
#include "splats/KxCDecalCntr.h"
#include "splats/KxCGEMap.h"
#include "splats/KxCTexturer.h"
#include "test_support.h"

using namespace OrvaneImage;

namespace {

/// The products of one analysis and stamping; deletes the containers it holds.
struct KxComposition {
    // The grid containers are held by value, and the destructor frees only the heap layers in the
    // two vectors.
    KxCDecalGCntr merged, unmerged;
    std::vector<KxCWndGCntr*> windows;
    std::vector<KxCStampGCntr*> stamps;
    ~KxComposition()
    {
        KxUtils::Clear_Ptr_Vector(stamps);
        KxUtils::Clear_Ptr_Vector(windows);
    }
};

/// A sphere of radius 0.8 filling a disc of radius ~102 pixels about the centre of a 256 x 256 view.
class CompositionTest : public orvane_test::GLPanelTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GLPanelTest::SetUp());
        // The captured square spans -1 to 1 across 256 pixels, so radius 0.8 covers 0.8 x 128 =
        // 102.4 pixels.
        Capture_Square(-1, 1);
        orvane_test::Make_Sphere(mesh, 0.8, 4);
        mesh.Request_AABB(false);
        // The mesh gets its bounding box, search tree, tangent planes and flags before any splat
        // is sampled on it.
        mesh.Preprocess();
        mesh.Request_KDTree();
        mesh.Request_TangentPlane();
        mesh.Request_Vertex_Flags();
        mesh.Request_Face_Flags();
        texture = KxTools::Disc_Texture();
        // The depth mask is made once per test; if it cannot be made, the test stops here.
        ASSERT_TRUE(mask.Create(&mesh, KxCSampleMask::Mode_Depth));
    }

    /// Samples, parameterizes and textures fresh splats.
    void Make_Splats()
    {
        KxCSampleParam sparam;
        // Both lights lie on the view axis: one placed at z = 10, one shining along -z.
        sparam.Importance().Silhouette().Light().Light_Pos() = {0, 0, 10};
        sparam.Importance().Shading().Light().Light_Vec() = {0, 0, -1};
        sparam.Importance().set_Density(200); // enough splats for a picture at this size
        KxCDecalParam dparam;
        decals.Clear();
        KxCGEMap::InstancePtr()->Trick() = true;
        // Each step reads what the previous one stored in the splats: positions, then
        // parameterization, then a texture chosen from the single disc texture. Any failure ends
        // the test.
        ASSERT_TRUE(KxCQuasiSampler::InstancePtr()->Sample(&mesh, &mask, &decals, &sparam, &dparam));
        ASSERT_TRUE(KxCGEMap::InstancePtr()->Parameterize(&mesh, &decals, &dparam));
        ASSERT_TRUE(KxCRandomTexturer::InstancePtr()->Texture(&mesh, &decals, {}, {texture}));
    }

    void Compose(KxComposition& c)
    {
        // Analysis fills the blobs, the per-splat grids and the window layers. Stamping then turns
        // the window layers into stamp layers, so it needs at least one window.
        ASSERT_TRUE(KxCAnalyzerOI::InstancePtr()->Analyze(&decals, &c.merged, &c.unmerged, &c.windows, &mask, &gparam));
        ASSERT_FALSE(c.windows.empty());
        ASSERT_TRUE(KxCStamperCPP::InstancePtr()->Stamp(&c.windows, &c.stamps, &mask, &sparams));
    }

    KxCAppMesh mesh;
    KxCStencilMask mask;
    KxCDecalCntr decals;
    KxCDecalGParam gparam;
    KxCStampGParam sparams;
    unsigned int texture = 0;
};

} // namespace

TEST_F(CompositionTest, BlobsWindowsAndHiddenSplatsFitTheObject)
{
    Make_Splats();
    KxComposition c;
    Compose(c);
    ASSERT_GT(decals.Decals().size(), 100u);
    ASSERT_GT(c.merged.Grids().size(), 20u);

    // Blobs lie on the object; the ones flagged touch the silhouette band.
    const double bdry = gparam.Bdry_Ratio() * mask.Rectangle()->Diagonal().norm();
    for (KxCGrid* g : c.merged.Grids()) {
        const auto& grid = *dynamic_cast<KxCDecalGrid*>(g);
        double nearest = 1e9;
        for (const auto& [x, y] : orvane_test::Grid_Pixels(grid)) {
            // Every blob pixel must be on the object.
            ASSERT_TRUE(mask.Intersect(x, y)) << x << ", " << y;
            nearest = std::min(nearest, mask.Dist_to_Bdry({double(x), double(y)}, false));
        }
        EXPECT_EQ(grid.Boundary_Flag(), nearest < bdry);
    }
    // Only splats by the silhouette are hidden, and they leave no grid behind.
    std::size_t visible = 0;
    for (KxCDecal* d : decals.Decals()) {
        if (!d->Visible()) {
            // A hidden splat must be one near the silhouette.
            EXPECT_TRUE(d->Boundary());
        }
        visible += d->Visible();
    }
    // Hidden splats make no grid, and a splat without ink makes none either, so the grid count is
    // at most the number of visible splats.
    EXPECT_LE(c.unmerged.Grids().size(), visible);
    // Every window touches the object and lists unmerged grids only.
    const std::set<KxCGrid*> splat_grids(c.unmerged.Grids().begin(), c.unmerged.Grids().end());
    for (KxCWndGCntr* layer : c.windows)
        for (KxCGrid* g : layer->Grids()) {
            const auto& w = *dynamic_cast<KxCWndGrid*>(g);
            EXPECT_TRUE(w.Intersect(*mask.Rectangle()));
            // Windows refer to per-splat grids, not to merged blobs.
            for (KxCDecalGrid* dg : w.DecalGrids()) EXPECT_TRUE(splat_grids.count(dg));
        }
}

TEST_F(CompositionTest, NoShownCopyIsDrawnOnTheObject)
{
    // Randomness stays fixed while this object lives, so the stamped copies are repeatable.
    const orvane_test::FixRand fix(true);
    Make_Splats();
    KxComposition c;
    Compose(c);
    int shown = 0, hidden = 0;
    const auto& vp = KxUtils::KxCOGLProjector::InstancePtr()->Viewport();
    for (KxCStampGCntr* layer : c.stamps)
        for (KxCGrid* g : layer->Grids()) {
            // Tiles off the object's rectangle are not filtered, wherever their copies are drawn.
            const auto& tile = *dynamic_cast<KxCStampGrid*>(g);
            if (!tile.Intersect(*mask.Rectangle())) continue;
            for (const KxCDecalGrid* copy : tile.DecalGrids()) {
                // The copy's centre is mapped through its own transform, then through the tile's,
                // into window pixels.
                const auto p = XForm_Point(tile, XForm_Point(*copy, copy->Center()));
                // vp[2] and vp[3] are the viewport width and height. Copies landing off the window
                // are counted but not checked against the mask.
                const bool in_view = p[0] >= 0 && p[1] >= 0 && p[0] < vp[2] && p[1] < vp[3];
                if (copy->Stamp_Flag()) {
                    ++shown;
                    if (in_view) {
                        // A shown copy's centre must land off the object's pixels.
                        EXPECT_FALSE(mask.Intersect(int(p[0]), int(p[1])));
                    }
                } else {
                    ++hidden;
                }
            }
        }
    EXPECT_GT(shown, 50);
    EXPECT_GT(hidden, 0);
}

TEST_F(CompositionTest, FixedRandomnessRepeatsTheWholeComposition)
{
    const orvane_test::FixRand fix(true);
    auto run = [&] {
        Make_Splats();
        KxComposition c;
        Compose(c);
        std::vector<double> out;
        // Records blob transforms, window corners, and every stamped copy's corner, offset and
        // flag. Two equal vectors mean the whole composition repeated.
        for (KxCGrid* g : c.merged.Grids()) out.insert(out.end(), {g->XForm().m_Move[0], g->XForm().m_Angle});
        for (KxCWndGCntr* layer : c.windows)
            for (KxCGrid* g : layer->Grids()) out.insert(out.end(), {g->Corners()[0][0], g->Corners()[0][1]});
        for (KxCStampGCntr* layer : c.stamps)
            for (KxCGrid* g : layer->Grids())
                for (const KxCDecalGrid* copy : dynamic_cast<KxCStampGrid*>(g)->DecalGrids())
                    out.insert(out.end(), {copy->Corners()[0][0], copy->XForm().m_Move[1], double(copy->Stamp_Flag())});
        return out;
    };
    const std::vector<double> first = run();
    EXPECT_EQ(run(), first);
    // Keeps two empty runs from comparing equal.
    EXPECT_GT(first.size(), 1000u);
}
