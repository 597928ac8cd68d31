// The analyzer's work on splat grids: window sampling, the perturbation of
// blobs near the silhouette and the area filter. No drawing is involved.
#include "composition/KxCAnalyzerOI.h"
#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCWndGrid.h"
#include "params/KxCDecalGParam.h"
#include "util/KxRandom.h"
#include "test_support.h"

using namespace OrvaneImage;
using KxUtils::Vec2d;

namespace {

/// The value the generator gives after n draws from seed 1024.
int Rand_After(int n)
{
    // Reseeds with 1024 and discards n draws, so a test that compares its next Rand() with this
    // value shows the code under test made exactly n draws from that seed.
    KxUtils::SRand(1024);
    for (int i = 0; i < n; ++i) KxUtils::Rand();
    return KxUtils::Rand();
}

/// Splat grids over an object rectangle whose lower-left pixel is (10, 20), in a 200 x 200 view.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 200 x 200 orthographic view in pixel units, and a 100 x 100 object filled everywhere:
        // 10000 object pixels from (10, 20).
        orvane_test::Capture_Ortho(0, 200, 0, 200, {0, 0, 200, 200});
        Object(100, 100);
        // Window shifting stays off unless a test turns it on, so window corners fall exactly on
        // the sampling lattice.
        params.Multi_Resolution().Perturb().set_Enabled(false);
    }

    /// A w x h object rectangle filled with object pixels where fill says so (all by default).
    void Object(int w, int h, cv::Rect fill = cv::Rect(0, 0, 1 << 20, 1 << 20))
    {
        cv::Mat object(h, w, CV_8UC1, cv::Scalar(0));
        // Clipping fill to the object keeps the default huge rectangle, and any other, inside the
        // w x h image.
        object(fill & cv::Rect(0, 0, w, h)).setTo(255);
        mask.Set(object, 10, 20);
    }

    /// A grid of the w x h pixels from (x, y) holding n points.
    KxCDecalGrid* Add(double x, double y, double w, double h, int n, bool boundary = false)
    {
        auto* g = new KxCDecalGrid;
        g->Create(Vec2d(x, y), w, h);
        // Only the number of points is set; the tests use it as the grid's cover.
        g->Points().assign(n, KxUtils::Vec2s(0, 0));
        g->Boundary_Flag() = boundary;
        grids.Grids().push_back(g);
        return g;
    }

    // The containers hold base-class pointers, and dynamic_cast gets the concrete grid or window
    // back.
    KxCDecalGrid& Grid(std::size_t i) { return *dynamic_cast<KxCDecalGrid*>(grids.Grids()[i]); }
    KxCWndGrid& Window(std::size_t i) { return *dynamic_cast<KxCWndGrid*>(windows.Grids()[i]); }

    bool Sample(double ratio)
    {
        params.Multi_Resolution().set_Cur_Ratio(ratio);
        return KxCAnalyzerOI::InstancePtr()->Sample(&grids, &windows, &mask, &params);
    }

    orvane_test::Image_Mask mask;
    KxCDecalGCntr grids;
    KxCWndGCntr windows;
    KxCDecalGParam params;
};

} // namespace

TEST_F(WindowTest, WindowsOfTenPixelsOrLessAreRefused)
{
    struct Case {
        int w;
        bool sampled;
    };
    // The window side is ratio times the width c.w, truncated: 73 x 0.15 = 10.95 gives 10 and is
    // refused, while 74 x 0.15 = 11.1 gives 11.
    for (const Case c : {Case{60, false}, Case{70, false}, Case{73, false}, Case{74, true}}) {
        SCOPED_TRACE(c.w);
        grids.Clear();
        windows.Clear();
        Object(c.w, 40);
        // One grid over the whole object, with one point per pixel.
        Add(10, 20, c.w, 40, c.w * 40);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Sample(0.15), c.sampled);
        const std::string err = testing::internal::GetCapturedStderr();
        // A refusal returns false and prints one line to stderr; a success prints nothing.
        EXPECT_EQ(err, c.sampled ? "" : "KxCAnalyzer::Sample: Window size is too small\n");
        if (c.sampled) {
            EXPECT_EQ(Window(0).Width(), 11);
        }
    }
}

TEST_F(WindowTest, WindowsNeedAGridCentreAndThirtyPercentCover)
{
    // Side 20, step 10: the grid's centre (24.5, 34.5) lies in the four windows from (10 | 20, 20 | 30).
    struct Case {
        const char* name;
        int points;
        cv::Rect object;
        std::size_t windows;
    };
    // A 20 x 20 window holds 400 pixels, so 120 points are exactly 30 % and 119 fall short. In the
    // last case the object starts 50 pixels in, at view x 60, so the grid's centre at x 24.5 lies
    // off it despite full cover.
    for (const Case& c : {Case{"exactly 30 %", 120, {0, 0, 100, 100}, 4}, Case{"just below", 119, {0, 0, 100, 100}, 0},
                          Case{"centre off the object", 400, {50, 0, 50, 100}, 0}}) {
        SCOPED_TRACE(c.name);
        grids.Clear();
        windows.Clear();
        Object(100, 100, c.object);
        Add(20, 30, 10, 10, c.points);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Sample(0.2), c.windows > 0);
        // When no window qualifies, Sample fails with an empty container rather than a refused
        // size.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.windows ? "" : "KxCAnalyzer::Sample: Empty grid container\n");
        ASSERT_EQ(windows.Grids().size(), c.windows);
        std::set<std::pair<double, double>> corners;
        for (std::size_t i = 0; i < c.windows; ++i) {
            corners.emplace(Window(i).Corners()[0][0], Window(i).Corners()[0][1]);
            // Each qualifying window lists the single grid.
            EXPECT_EQ(Window(i).DecalGrids(), std::vector<KxCDecalGrid*>{&Grid(0)});
        }
        if (c.windows) {
            EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{10, 20}, {20, 20}, {10, 30}, {20, 30}}));
        }
    }
}

TEST_F(WindowTest, WindowsListOnlyEnabledGridsWithTheirCentreInside)
{
    Add(20, 30, 10, 10, 400);
    Add(28, 30, 12, 10, 400)->Enabled() = false; // centre inside the same windows, but filtered out
    Add(38, 30, 10, 10, 400);                      // overlaps the window from (20, 30), centre outside it
    ASSERT_TRUE(Sample(0.2));
    for (std::size_t i = 0; i < windows.Grids().size(); ++i) {
        const KxCWndGrid& w = Window(i);
        for (const KxCDecalGrid* g : w.DecalGrids()) {
            EXPECT_TRUE(g->Enabled());
            EXPECT_TRUE(w.Intersect(g->Center()));
        }
    }
}

TEST_F(WindowTest, EveryWindowDrawsTwoNumbersAndIsShiftedByThem)
{
    const orvane_test::FixRand fix(true);
    // One grid over the whole object. Side 20 and step 10 give an 11 x 11 lattice of corners from
    // (10, 20) to (110, 120).
    Add(10, 20, 100, 100, 10000);
    const double side = 20, move = 0.5;
    params.Multi_Resolution().Perturb().set_Move_Factor(move);
    for (const bool perturb : {false, true}) {
        SCOPED_TRACE(perturb);
        windows.Clear();
        params.Multi_Resolution().Perturb().set_Enabled(perturb);
        ASSERT_TRUE(Sample(0.2));
        const int next = KxUtils::Rand();
        // Two draws per window whether or not perturbation is on, so later draws do not depend on
        // that setting.
        EXPECT_EQ(next, Rand_After(2 * 11 * 11));
        // The expected lower-left corners, drawn in the same order.
        KxUtils::SRand(1024);
        std::set<std::pair<double, double>> expected;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) {
                // Offsets lie within half of side times move, here 5 pixels either way, truncated
                // towards zero: a draw of 0.9 gives 0.4 x 10 = 4.
                const int ox = static_cast<int>((KxUtils::Rand_Unit() - 0.5) * side * move);
                const int oy = static_cast<int>((KxUtils::Rand_Unit() - 0.5) * side * move);
                expected.emplace(10 + i * 10 + (perturb ? ox : 0), 20 + j * 10 + (perturb ? oy : 0));
            }
        ASSERT_FALSE(windows.Grids().empty());
        for (std::size_t i = 0; i < windows.Grids().size(); ++i)
            EXPECT_TRUE(expected.count({Window(i).Corners()[0][0], Window(i).Corners()[0][1]}));
        // The shift goes into the corners; the window's transform keeps a zero move.
        EXPECT_EQ(Window(0).XForm().m_Move, Vec2d(0, 0));
    }
}

TEST_F(WindowTest, PerturbDrawsForEveryGridAndMovesOnlyBoundaryGrids)
{
    const orvane_test::FixRand fix(true);
    Add(20, 30, 10, 10, 50, true);
    Add(40, 30, 10, 10, 50, false);
    Add(60, 30, 10, 10, 50, true);
    ASSERT_TRUE(KxCAnalyzerOI::InstancePtr()->Perturb(&grids, &mask, &params));
    const int next = KxUtils::Rand();
    // Three draws per grid, for dx, dy and the angle, boundary or not: 9 in all.
    EXPECT_EQ(next, Rand_After(9));

    // d is the diagonal of the 100 x 100 object measured between its first and last pixel indices.
    // The factors come from params.Perturb(), not from the Multi_Resolution settings turned off in
    // SetUp.
    const double d = std::hypot(99.0, 99.0), m = params.Perturb().Move_Factor(), a = params.Perturb().Rotate_Factor();
    KxUtils::SRand(1024);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each move lies within d times the move factor either way, and each angle within half the
        // rotate factor.
        const double dx = (KxUtils::Rand_Unit() - 0.5) * 2 * d * m, dy = (KxUtils::Rand_Unit() - 0.5) * 2 * d * m;
        const double angle = (KxUtils::Rand_Unit() - 0.5) * a;
        const KxCXForm& xf = Grid(i).XForm();
        // Only boundary grids take the drawn transform; the others keep a zero move and angle.
        if (Grid(i).Boundary_Flag()) {
            EXPECT_EQ(xf.m_Move, Vec2d(dx, dy));
            EXPECT_EQ(xf.m_Angle, angle);
            EXPECT_LE(std::abs(dx), d * m);
            EXPECT_LE(std::abs(angle), a / 2);
        } else {
            EXPECT_EQ(xf.m_Move, Vec2d(0, 0));
            EXPECT_EQ(xf.m_Angle, 0.0);
        }
    }
}

TEST_F(WindowTest, FilterEnablesExactlyTheGridsThatReachTheRatio)
{
    // 10000 object pixels and the default ratio 0.0002: two points are enough.
    Add(20, 30, 10, 10, 1);
    Add(40, 30, 10, 10, 2)->Enabled() = false; // disabled by an earlier filtering
    Add(60, 30, 10, 10, 50);
    // Filter sets each grid's flag both ways: the grid of 1 point is disabled, and the grid of 2
    // that was disabled before is enabled again.
    ASSERT_TRUE(KxCAnalyzerOI::InstancePtr()->Filter(&grids, &mask, &params));
    EXPECT_FALSE(Grid(0).Enabled());
    EXPECT_TRUE(Grid(1).Enabled());
    EXPECT_TRUE(Grid(2).Enabled());
}

TEST_F(WindowTest, MissingInputsAreReported)
{
    KxCAnalyzer& a = *KxCAnalyzerOI::InstancePtr();
    struct Case {
        std::function<bool()> run;
        const char* line;
    };
    // A default mask has no rectangle and no object pixels, and the methods treat it as invalid.
    orvane_test::Image_Mask invalid; // no rectangle, no object pixels
    for (const Case& c : {Case{[&] { return a.Sample(nullptr, &windows, &mask, &params); }, "Sample"},
                          Case{[&] { return a.Sample(&grids, nullptr, &mask, &params); }, "Sample"},
                          Case{[&] { return a.Sample(&grids, &windows, &invalid, &params); }, "Sample"},
                          Case{[&] { return a.Sample(&grids, &windows, &mask, nullptr); }, "Sample"},
                          Case{[&] { return a.Perturb(nullptr, &mask, &params); }, "Perturb"},
                          Case{[&] { return a.Perturb(&grids, nullptr, &params); }, "Perturb"},
                          Case{[&] { return a.Filter(&grids, &mask, nullptr); }, "Filter"},
                          Case{[&] { return a.Filter(&grids, &invalid, &params); }, "Filter"}}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.run());
        // Every bad input gives false and one line naming the method.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("KxCAnalyzer::") + c.line + ": Invalid inputs\n");
    }
}
