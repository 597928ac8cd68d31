/*
 * Exercises the stamper through its three entry points: Stamp, which walks a list of window layers
 * and makes one stamp container per layer; Stamp_Specific, which tiles the projector viewport with
 * stamp grids the size of a layer's windows and gives each kept tile a window, a transform and
 * copies of that window's splat grids; and Filter, which hides copies drawn near the masked
 * object. StampScope sets the viewport and the repeatable-randomness switch for each test, Layer
 * and FilterScene build the inputs, and small helpers count and compare the tiles that come back.
 * With repeatable randomness on, the tests expect the stamper to reseed the generator with 1024,
 * and several replay that sequence to predict each value it draws, so they depend on the exact
 * order and number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "composition/KxCDecalGrid.h"
#include "composition/KxCGridCntr.h"
#include "composition/KxCStampGrid.h"
#include "composition/KxCStamperCPP.h"
#include "composition/KxCWndGrid.h"
#include "composition/KxGridDrawing.h"
#include "params/KxCAppParam.h"
#include "gl/KxOGL.h"
#include "util/KxPtrVector.h"
#include "util/KxRandom.h"
#include "render/KxCOGLProjector.h"
#include "test_support.h"

using namespace OrvaneImage;
using namespace orvane_test;
using KxUtils::Vec2d;

namespace {

// Hands out the KxCStamperCPP singleton through its KxCStamper base, so Stamp reaches
// Stamp_Specific through the same virtual interface that RecordingStamper overrides further down.
KxCStamper& Stamper() { return *KxCStamperCPP::InstancePtr(); }

/// Sets the projector's viewport and the repeatable-randomness switch for one
/// test and puts both back afterwards.
class StampScope {
public:
    // The initializer copies the projector's current viewport before the body overwrites it, so
    // the destructor has the earlier value to put back.
    StampScope(const std::array<int, 4>& viewport, bool fix_rand)
        : m_Viewport(Projector_Viewport()), m_Fix_Rand(fix_rand)
    {
        Projector_Viewport() = viewport;
    }
    // Runs however the test leaves the scope, including an early return from a failed ASSERT, so a
    // later test does not inherit this test's viewport.
    ~StampScope() { Projector_Viewport() = m_Viewport; }
    // Copying is disabled so that exactly one object restores the saved viewport.
    StampScope(const StampScope&) = delete;
    StampScope& operator=(const StampScope&) = delete;

private:
    // Returns a reference into the projector singleton, so assignments through it change the
    // viewport that Stamp_Specific tiles and that Filter checks copies against.
    static std::array<int, 4>& Projector_Viewport() { return KxUtils::KxCOGLProjector::InstancePtr()->Viewport(); }

    std::array<int, 4> m_Viewport;
    // Held for the object's whole lifetime, so the randomness setting covers every call the test
    // makes inside the scope.
    FixRand m_Fix_Rand;
};

/// One window layer: the splat grids it lists and the windows, both owned here.
/// Splat grids keep texture name 0 unless a test sets one inside a GL context.
struct Layer {
    // An empty layer for tests that place windows and splat grids themselves through Add_Window
    // and Add_Splat.
    Layer() = default;
    /// n_windows square windows of the given side at the origin, each listing
    /// n_splats splat grids of 10 x 6.
    Layer(double side, int n_splats, int n_windows = 1)
    {
        // Splat s of window k sits at (3 + 7s, 4 + 5k), so the splats of one window spread along x
        // and the windows differ along y; for example s = 2, k = 1 gives (17, 9). Every window
        // shares the same corner and side.
        for (int k = 0; k < n_windows; ++k) {
            KxCWndGrid* w = Add_Window(Vec2d(0, 0), side, side);
            for (int s = 0; s < n_splats; ++s) Add_Splat(w, Vec2d(3 + 7 * s, 4 + 5 * k), 10, 6);
        }
    }

    /// A window of the given size; its splat grids are added with Add_Splat.
    KxCWndGrid* Add_Window(const Vec2d& lb, double w, double h)
    {
        // The window goes into the layer's container and the same pointer comes back, so the
        // caller can hang splat grids on it.
        auto* window = new KxCWndGrid(lb, w, h);
        windows.Grids().push_back(window);
        return window;
    }
    /// A w x h splat grid listed by the window, with one ink pixel per column.
    KxCDecalGrid* Add_Splat(KxCWndGrid* window, const Vec2d& lb, double w, double h)
    {
        auto* splat = new KxCDecalGrid;
        splat->Create(lb, w, h);
        // One point per whole column: static_cast truncates w, so w = 10 gives x = 0 ... 9, and y
        // cycles 0, 1, 2, giving (0, 0), (1, 1), (2, 2), (3, 0) and so on; copies are later
        // compared point by point against these.
        for (int x = 0; x < static_cast<int>(w); ++x) splat->Points().emplace_back(short(x), short(x % 3));
        splats.Grids().push_back(splat);
        // The splat is listed twice, in the layer's splat container and in the window's own list;
        // only the window container is passed to the stamper, so the window's list is the one its
        // tiles are copied from.
        window->DecalGrids().push_back(splat);
        return splat;
    }

    KxCDecalGCntr splats;
    KxCWndGCntr windows;
};

/// The stamp lists Stamp fills; deletes what it was given.
struct StampList {
    ~StampList() { KxUtils::Clear_Ptr_Vector(list); }
    std::vector<KxCStampGCntr*> list;
};

// Stamp containers hold base KxCGrid pointers; this casts the i-th one back to a stamp grid with
// no bounds check, so callers first assert the container's size.
KxCStampGrid* Tile(const KxCStampGCntr& stamps, std::size_t i) { return static_cast<KxCStampGrid*>(stamps.Grids()[i]); }

int Empty_Tiles(const KxCStampGCntr& stamps)
{
    int n = 0;
    // A tile without a window grid is one the keep probability dropped; divided by the tile count,
    // this gives the empty share the tests compare against 1 - Cur_Prob.
    for (const KxCGrid* g : stamps.Grids()) n += static_cast<const KxCStampGrid*>(g)->WindowGrid() ? 0 : 1;
    return n;
}

/// The generator's next value after n more draws from where it stands.
int Value_After(int n)
{
    // Throws away n values and returns the one after, so Value_After(4) right after a reseed is
    // the fifth value of that sequence, which equals the next Rand after a call that drew four
    // times.
    for (int i = 0; i < n; ++i) KxUtils::Rand();
    return KxUtils::Rand();
}

// Compares only the shift and the angle, exactly; in every use here both sides come from the same
// draws or from default construction, so no rounding gap can appear.
bool Same_XForm(const KxCXForm& a, const KxCXForm& b) { return a.m_Move == b.m_Move && a.m_Angle == b.m_Angle; }

// ---- Invalid inputs ----

TEST(StamperInputs, StampRejectsMissingArgumentsAndWrongLists)
{
    // Each case spoils exactly one argument; besides the false result and its message, the checks
    // after the call show that a rejected Stamp leaves the stamp list as it found it, keeps the
    // current probability and records no tiles on the layer's window.
    StampScope scope({0, 0, 200, 200}, false);
    Layer layer(90, 1);
    Image_Mask mask;
    // The matrix is all 255, so the whole 20 x 20 block with its corner at (50, 50) counts as
    // object.
    mask.Set(cv::Mat(20, 20, CV_8UC1, cv::Scalar(255)), 50, 50);
    KxCStampGParam params;
    struct Case {
        const char* what;
        bool no_windows, empty_windows, no_stamps, full_stamps, no_mask, no_params;
    };
    const Case cases[] = {
        {"no window list", true, false, false, false, false, false},
        {"empty window list", false, true, false, false, false, false},
        {"no stamp list", false, false, true, false, false, false},
        {"stamp list not empty", false, false, false, true, false, false},
        {"no mask", false, false, false, false, true, false},
        {"no parameters", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<KxCWndGCntr*> windows;
        // With empty_windows the vector stays empty but is still passed, so that case checks an
        // empty list rather than a null pointer.
        if (!c.empty_windows) windows.push_back(&layer.windows);
        StampList stamps;
        // A non-empty stamp list is refused too, and the size check below expects its one entry to
        // survive untouched.
        if (c.full_stamps) stamps.list.push_back(new KxCStampGCntr);
        // Reset before every call to a value distinct from the 1.0, 0.8 and 0.7 that Stamp gives
        // its layers, so any write by the rejected call would show in the check below.
        params.set_Cur_Prob(0.25);
        // gtest's CaptureStderr collects what the stamper prints so the message can be searched;
        // GetCapturedStderr ends the capture.
        testing::internal::CaptureStderr();
        const bool ok = Stamper().Stamp(c.no_windows ? nullptr : &windows, c.no_stamps ? nullptr : &stamps.list,
                                        c.no_mask ? nullptr : &mask, c.no_params ? nullptr : &params);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find("KxCStamper::Stamp: Invalid inputs"), std::string::npos) << err;
        EXPECT_EQ(stamps.list.size(), c.full_stamps ? 1u : 0u);
        EXPECT_DOUBLE_EQ(params.Cur_Prob(), 0.25);
        EXPECT_TRUE(static_cast<KxCWndGrid*>(layer.windows.Grids()[0])->StampGrids().empty());
    }
}

// Stamp_Specific refuses null arguments, a container with no windows and a window whose width is
// 0; in each case it prints its message and adds no tiles to the container it was given.
TEST(StamperInputs, StampSpecificRejectsMissingArgumentsAndUnusableLayers)
{
    StampScope scope({0, 0, 200, 200}, false);
    Layer good(90, 1);
    KxCWndGCntr empty;
    Layer flat;
    // Only the width is zero here; the height of 90 does not rescue the window.
    flat.Add_Window(Vec2d(0, 0), 0, 90);
    KxCStampGParam params;
    struct Case {
        const char* what;
        KxCWndGCntr* windows;
        bool no_stamps, no_params;
    };
    const Case cases[] = {
        {"no window container", nullptr, false, false},
        {"no stamp container", &good.windows, true, false},
        {"no parameters", &good.windows, false, true},
        {"empty window container", &empty, false, false},
        {"window without width", &flat.windows, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxCStampGCntr stamps;
        testing::internal::CaptureStderr();
        const bool ok = Stamper().Stamp_Specific(c.windows, c.no_stamps ? nullptr : &stamps, c.no_params ? nullptr : &params);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find("KxCStamperCPP::Stamp_Specific: Invalid inputs"), std::string::npos) << err;
        EXPECT_TRUE(stamps.Grids().empty());
    }
}

// All three Filter arguments are required; each case nulls one and expects a false result with the
// message.
TEST(StamperInputs, FilterRejectsMissingArguments)
{
    Image_Mask mask;
    KxCStampGParam params;
    KxCStampGCntr stamps;
    struct Case {
        const char* what;
        KxCStampGCntr* stamps;
        KxCSampleMask* mask;
        KxCStampGParam* params;
    };
    const Case cases[] = {
        {"no stamps", nullptr, &mask, &params},
        {"no mask", &stamps, nullptr, &params},
        {"no parameters", &stamps, &mask, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Stamper().Filter(c.stamps, c.mask, c.params));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("KxCStamper::Filter: Invalid inputs"), std::string::npos) << err;
    }
}

// ---- Tiling ----

TEST(StamperTiling, TilesCoverTheViewportRowByRowFromItsCorner)
{
    struct Case {
        std::array<int, 4> viewport;
        double w, h;
        int columns, rows;
    };
    // Columns are the viewport width divided by the truncated tile width, rounded down, plus one,
    // and rows likewise: 800 / 90 gives 8 + 1 = 9 columns, 600 / 90 gives 6 + 1 = 7 rows, 90.6
    // truncates to 90 and counts the same, and 600 / 50 gives 12 + 1 = 13 rows.
    const Case cases[] = {
        {{0, 0, 800, 600}, 90, 90, 9, 7},
        {{10, 20, 800, 600}, 90, 90, 9, 7},
        {{0, 0, 180, 90}, 90, 90, 3, 2},   // an exact fit still gets a column and a row beyond
        {{0, 0, 800, 600}, 100, 50, 9, 13}, // width and height are not interchangeable
        {{0, 0, 800, 600}, 90.6, 90.6, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.viewport[0] << ", " << c.viewport[1]);
        StampScope scope(c.viewport, false);
        Layer layer;
        // The window sits at (30, 40), yet tiles start at the viewport corner: only its size
        // shapes the layout.
        layer.Add_Window(Vec2d(30, 40), c.w, c.h);
        KxCStampGParam params;
        KxCStampGCntr stamps;
        ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
        ASSERT_EQ(stamps.Grids().size(), static_cast<std::size_t>(c.columns * c.rows));
        // Tiles take the truncated window size, so 90.6 gives 90-pixel tiles.
        const int ww = static_cast<int>(c.w), wh = static_cast<int>(c.h);
        for (std::size_t k = 0; k < stamps.Grids().size(); ++k) {
            const KxCStampGrid* t = Tile(stamps, k);
            // Tile k sits at column k % columns and row k / columns: with 9 columns, tile 10 is
            // column 1 of row 1 and starts at the viewport corner plus (90, 90).
            const int i = static_cast<int>(k) % c.columns, j = static_cast<int>(k) / c.columns;
            EXPECT_EQ(t->Corners()[0], Vec2d(c.viewport[0] + i * ww, c.viewport[1] + j * wh)) << "tile " << k;
            EXPECT_EQ(t->Width(), ww);
            EXPECT_EQ(t->Height(), wh);
        }
        // The last tile reaches beyond the viewport's upper-right pixel.
        const Vec2d far = Tile(stamps, stamps.Grids().size() - 1)->Corners()[2];
        // For 800 x 600 with 90-pixel tiles the last tile starts at (720, 540), so its far corner
        // lies past pixel (799, 599).
        EXPECT_GE(far[0], c.viewport[0] + c.viewport[2] - 1);
        EXPECT_GE(far[1], c.viewport[1] + c.viewport[3] - 1);
    }
}

// ---- Window choice ----

TEST(StamperChoice, KeptShareFollowsTheProbabilityAndEmptyTilesCarryNothing)
{
    // With repeatable randomness the measured empty shares come out the same on every run, so the
    // narrow bands below hold deterministically.
    StampScope scope({0, 0, 800, 600}, true);
    struct Case {
        double prob, min_empty, max_empty;
    };
    // Each band brackets 1 - prob: 0.8 keeps about four tiles in five, so about 0.2 come back
    // empty.
    const Case cases[] = {{1.0, 0.0, 0.0}, {0.8, 0.15, 0.25}, {0.7, 0.25, 0.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prob);
        Layer layer(20, 2);
        KxCStampGParam params;
        params.set_Cur_Prob(c.prob);
        KxCStampGCntr stamps;
        ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
        // 20-pixel windows give 800 / 20 + 1 = 41 columns and 600 / 20 + 1 = 31 rows, 1271 tiles
        // in all.
        ASSERT_EQ(stamps.Grids().size(), 41u * 31u);
        const double empty = double(Empty_Tiles(stamps)) / stamps.Grids().size();
        EXPECT_GE(empty, c.min_empty);
        EXPECT_LE(empty, c.max_empty);
        for (std::size_t k = 0; k < stamps.Grids().size(); ++k) {
            const KxCStampGrid* t = Tile(stamps, k);
            // A kept tile carries one copy per splat grid of its window, two here; an empty tile
            // carries none and keeps a default transform, matching the draw order traced below,
            // where only kept tiles draw transforms.
            EXPECT_EQ(t->DecalGrids().size(), t->WindowGrid() ? 2u : 0u) << "tile " << k;
            if (!t->WindowGrid()) {
                EXPECT_TRUE(Same_XForm(t->XForm(), KxCXForm())) << "tile " << k;
            }
        }
    }
}

TEST(StamperChoice, WindowsRecordTheTilesTheyFill)
{
    StampScope scope({0, 0, 800, 600}, true);
    struct Case {
        int windows;
        double prob;
    };
    // One window fills every kept tile; with three, the last of the shuffled
    // order is practically never picked.
    const Case cases[] = {{1, 0.7}, {3, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        Layer layer(20, 1, c.windows);
        KxCStampGParam params;
        params.set_Cur_Prob(c.prob);
        KxCStampGCntr stamps;
        ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
        // Every window's StampGrids must list exactly the tiles that chose it, in tile order, and
        // the lists together must account for every kept tile.
        std::set<KxCWndGrid*> used;
        std::size_t recorded = 0;
        for (KxCGrid* g : layer.windows.Grids()) {
            auto* w = static_cast<KxCWndGrid*>(g);
            std::vector<KxCStampGrid*> expected;
            for (KxCGrid* s : stamps.Grids())
                if (static_cast<KxCStampGrid*>(s)->WindowGrid() == w) expected.push_back(static_cast<KxCStampGrid*>(s));
            EXPECT_EQ(w->StampGrids(), expected);
            recorded += expected.size();
            if (!expected.empty()) used.insert(w);
        }
        EXPECT_EQ(recorded, stamps.Grids().size() - Empty_Tiles(stamps));
        // With three windows the check expects two in use, since a tile's pick indexes only the
        // first two entries of the shuffled order, as the next test traces.
        EXPECT_EQ(used.size(), c.windows == 1 ? 1u : 2u);
    }
}

TEST(StamperChoice, DrawsGoShuffleThenTwoPerTileThenThreePerTransform)
{
    // A 100 x 100 viewport with 60-pixel windows gives 100 / 60 + 1 = 2 columns and 2 rows, four
    // tiles, few enough to trace every draw.
    StampScope scope({0, 0, 100, 100}, true);
    Layer layer(60, 2, 3);
    KxCStampGParam params;
    params.set_Cur_Prob(0.6);
    KxCStampGCntr stamps;
    KxUtils::SRand(7); // overridden by the reseed
    ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
    ASSERT_EQ(stamps.Grids().size(), 4u);
    // Taken straight after stamping: if the replay below ends on this same value, the stamper drew
    // exactly as many numbers as the replay does.
    const int after_stamping = KxUtils::Rand();

    // Repeatable randomness makes the stamper reseed with 1024, so the replay starts from that
    // seed: first a shuffle of the three window indices, then two draws for every tile before any
    // transform draw.
    KxUtils::SRand(1024);
    std::vector<int> order = {0, 1, 2};
    KxUtils::Random_Shuffle(order);
    std::vector<KxCGrid*> chosen;
    for (int k = 0; k < 4; ++k) {
        const double pick = KxUtils::Rand_Unit();
        const double keep = KxUtils::Rand_Unit();
        // The keep draw accepts values up to 0.6; the pick draw times 2, truncated, indexes the
        // shuffled order, so a pick of 0.3 gives order[0] and 0.7 gives order[1], and for picks
        // below 1 the third shuffled window is out of reach.
        chosen.push_back(keep <= 0.6 ? layer.windows.Grids()[order[static_cast<int>(pick * 2)]] : nullptr);
    }
    int kept = 0;
    for (int k = 0; k < 4; ++k) {
        const KxCStampGrid* t = Tile(stamps, k);
        EXPECT_EQ(t->WindowGrid(), chosen[k]) << "tile " << k;
        if (!chosen[k]) continue;
        ++kept;
        // Only kept tiles draw, in tile order, three values for the stamp: with 60-pixel tiles and
        // factor 0.75 a draw of 0.9 shifts by int(0.4 * 45) = 18 pixels, and the angle spans -180
        // ... 180.
        const double rx = KxUtils::Rand_Unit(), ry = KxUtils::Rand_Unit(), ra = KxUtils::Rand_Unit();
        EXPECT_EQ(t->XForm().m_Move, Vec2d(int((rx - 0.5) * 60 * 0.75), int((ry - 0.5) * 60 * 0.75)));
        EXPECT_DOUBLE_EQ(t->XForm().m_Angle, (ra - 0.5) * 360);
        for (const KxCDecalGrid* copy : t->DecalGrids()) {
            // Then three draws per copy: the shift spans twice the tile size times 0.05, so 0.9
            // gives 0.4 * 6 = 2.4 pixels, kept fractional, and the angle is (r - 0.5) * 36, within
            // 18 degrees.
            const double cx = KxUtils::Rand_Unit(), cy = KxUtils::Rand_Unit(), ca = KxUtils::Rand_Unit();
            EXPECT_DOUBLE_EQ(copy->XForm().m_Move[0], (cx - 0.5) * 2 * 60 * 0.05);
            EXPECT_DOUBLE_EQ(copy->XForm().m_Move[1], (cy - 0.5) * 2 * 60 * 0.05);
            EXPECT_DOUBLE_EQ(copy->XForm().m_Angle, (ca - 0.5) * 36);
        }
    }
    // Between one and three kept tiles means seed 1024 takes both the kept and the empty branch of
    // the trace.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 4);
    // Nothing else was drawn.
    EXPECT_EQ(KxUtils::Rand(), after_stamping);
}

// ---- Copies ----

class StamperCopies : public GLTest {};

// Texture names are real here: the originals delete theirs, the copies must not.
TEST_F(StamperCopies, CopiesShareTheTextureAndKeepTheirPlaceInTheTile)
{
    StampScope scope({0, 0, 800, 600}, true);
    Layer layer;
    // Each copy keeps its splat's place relative to the window centre, carried to the tile centre:
    // splat a at (310, 250) lands at (310, 250) + t->Center() - window->Center().
    KxCWndGrid* window = layer.Add_Window(Vec2d(305, 247), 90, 90);
    KxCDecalGrid* a = layer.Add_Splat(window, Vec2d(310, 250), 10, 6);
    KxCDecalGrid* b = layer.Add_Splat(window, Vec2d(350, 300), 20, 8);
    // Only b is a boundary splat, so the copies must carry both values of the flag.
    b->Boundary_Flag() = true;
    std::vector<KxCDecalGrid*> originals = {a, b};
    for (KxCDecalGrid* g : originals) {
        GLuint tex = 0;
        // glGenTextures needs the GL context that the GLTest fixture provides.
        glGenTextures(1, &tex);
        g->TextureID() = tex;
    }
    KxCStampGParam params;
    KxCStampGCntr stamps;
    ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
    // Default parameters keep every tile: 90-pixel windows on 800 x 600 give 9 x 7 = 63 tiles, and
    // each must name the window.
    ASSERT_EQ(stamps.Grids().size(), 63u);
    for (std::size_t k = 0; k < stamps.Grids().size(); ++k) {
        SCOPED_TRACE(testing::Message() << "tile " << k);
        const KxCStampGrid* t = Tile(stamps, k);
        ASSERT_EQ(t->WindowGrid(), window);
        ASSERT_EQ(t->DecalGrids().size(), 2u);
        const Vec2d offset = t->Center() - window->Center();
        for (std::size_t i = 0; i < 2; ++i) {
            const KxCDecalGrid* copy = t->DecalGrids()[i];
            const KxCDecalGrid* original = originals[i];
            EXPECT_NE(copy, original);
            EXPECT_EQ(copy->TextureID(), original->TextureID());
            EXPECT_TRUE(copy->Share_Texture());
            EXPECT_TRUE(copy->Stamp_Flag());
            EXPECT_EQ(copy->Boundary_Flag(), original->Boundary_Flag());
            EXPECT_EQ(copy->Points(), original->Points());
            EXPECT_EQ(copy->Corners()[0], original->Corners()[0] + offset);
            EXPECT_EQ(copy->Width(), original->Width());
            EXPECT_EQ(copy->Height(), original->Height());
        }
    }
    // The splats that were copied come out unchanged: neither shared, stamped nor transformed, and
    // a still sits where Add_Splat put it.
    for (const KxCDecalGrid* g : originals) {
        EXPECT_FALSE(g->Share_Texture());
        EXPECT_FALSE(g->Stamp_Flag());
        EXPECT_TRUE(Same_XForm(g->XForm(), KxCXForm()));
    }
    EXPECT_EQ(a->Corners()[0], Vec2d(310, 250));
}

TEST(StamperTransforms, StampShiftsAreWholeAndCopyShiftsTwiceAsWide)
{
    StampScope scope({0, 0, 800, 600}, true);
    Layer layer;
    // A 100 x 50 window gives 800 / 100 + 1 = 9 columns and 600 / 50 + 1 = 13 rows, so the two
    // axes have different limits and swapped width and height would show.
    KxCWndGrid* window = layer.Add_Window(Vec2d(0, 0), 100, 50);
    for (int s = 0; s < 3; ++s) layer.Add_Splat(window, Vec2d(10 * s, 5), 8, 8);
    KxCStampGParam params; // stamps: move 0.75, turn 360; copies: move 0.05, turn 36
    KxCStampGCntr stamps;
    ASSERT_TRUE(Stamper().Stamp_Specific(&layer.windows, &stamps, &params));
    ASSERT_EQ(stamps.Grids().size(), 9u * 13u);
    Vec2d tile_max(0, 0), copy_max(0, 0);
    double tile_turn = 0, copy_turn = 0;
    bool fraction = false;
    for (KxCGrid* g : stamps.Grids()) {
        const auto* t = static_cast<KxCStampGrid*>(g);
        const KxCXForm& xf = t->XForm();
        for (int a = 0; a < 2; ++a) {
            // Stamp shifts pass through int, so each must equal its own truncation; copy shifts
            // are checked the opposite way by the fraction flag.
            EXPECT_EQ(xf.m_Move[a], std::trunc(xf.m_Move[a]));
            tile_max[a] = std::max(tile_max[a], std::fabs(xf.m_Move[a]));
        }
        tile_turn = std::max(tile_turn, std::fabs(xf.m_Angle));
        for (const KxCDecalGrid* copy : t->DecalGrids()) {
            const KxCXForm& cf = copy->XForm();
            for (int a = 0; a < 2; ++a) {
                copy_max[a] = std::max(copy_max[a], std::fabs(cf.m_Move[a]));
                fraction = fraction || cf.m_Move[a] != std::trunc(cf.m_Move[a]);
            }
            copy_turn = std::max(copy_turn, std::fabs(cf.m_Angle));
        }
    }
    // Stamps: up to half the tile size times 0.75 along each axis.
    EXPECT_LE(tile_max[0], 37.5);
    // Each lower bound needs the largest of 117 draws to come near the limit, which shows the full
    // range is in use: 30 is 0.8 of 37.5.
    EXPECT_GT(tile_max[0], 30.0);
    EXPECT_LE(tile_max[1], 18.75);
    EXPECT_GT(tile_max[1], 15.0);
    EXPECT_LE(tile_turn, 180.0);
    EXPECT_GT(tile_turn, 150.0);
    // Copies: up to the whole tile size times 0.05 along each axis, with fractions.
    EXPECT_LE(copy_max[0], 5.0);
    EXPECT_GT(copy_max[0], 4.0);
    EXPECT_LE(copy_max[1], 2.5);
    EXPECT_GT(copy_max[1], 2.0);
    EXPECT_TRUE(fraction);
    EXPECT_LE(copy_turn, 18.0);
    EXPECT_GT(copy_turn, 15.0);
}

// ---- The layer loop ----

/// Records the probability each layer is stamped with, fails the chosen calls
/// and marks each container it fills with a tile as wide as the layer number.
class RecordingStamper : public KxCStamper {
public:
    // The set lists 0-based call numbers whose Stamp_Specific should return false.
    explicit RecordingStamper(std::set<std::size_t> fail) : m_Fail(std::move(fail)) {}

    bool Stamp_Specific(KxCWndGCntr*, KxCStampGCntr* stamps, KxCStampGParam* params) override
    {
        // The call number is the count of earlier calls, so the first layer is call 0, and the
        // probability is recorded even for calls that then fail.
        const std::size_t call = probs.size();
        probs.push_back(params->Cur_Prob());
        if (m_Fail.count(call)) return false;
        // Width call + 1 encodes the 1-based layer number, which the test reads back to see which
        // layers produced containers.
        stamps->Grids().push_back(new KxCStampGrid(Vec2d(0, 0), double(call + 1), 2));
        return true;
    }

    std::vector<double> probs;

private:
    std::set<std::size_t> m_Fail;
};

// Stamp gives its first layer probability 1.0, its second 0.8, its third and fourth 0.7; a failed
// layer still uses up its position, prints a 1-based message and adds no container, while Stamp
// itself returns true.
TEST(StamperLayers, ProbabilityFollowsThePositionAndFailedLayersAreSkipped)
{
    StampScope scope({0, 0, 200, 200}, false);
    Image_Mask mask;
    mask.Set(cv::Mat(20, 20, CV_8UC1, cv::Scalar(255)), 50, 50);
    struct Case {
        std::size_t layers;
        std::set<std::size_t> fail;
        std::vector<double> probs;
        std::vector<double> made; ///< layer numbers of the containers, in order
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {4, {}, {1.0, 0.8, 0.7, 0.7}, {1, 2, 3, 4}, {}},
        {3, {1}, {1.0, 0.8, 0.7}, {1, 3}, {"KxCStamper::Stamp: Stamp : Layer 2 failed"}},
        {2, {0, 1}, {1.0, 0.8}, {},
         {"KxCStamper::Stamp: Stamp : Layer 1 failed", "KxCStamper::Stamp: Stamp : Layer 2 failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, " << c.fail.size() << " failing");
        RecordingStamper stamper(c.fail);
        // The vector is sized once before any pointer is taken, so the pointers stay valid;
        // RecordingStamper never looks at these empty containers.
        std::vector<KxCWndGCntr> containers(c.layers);
        std::vector<KxCWndGCntr*> windows;
        for (KxCWndGCntr& w : containers) windows.push_back(&w);
        KxCStampGParam params;
        StampList stamps;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(stamper.Stamp(&windows, &stamps.list, &mask, &params));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(stamper.probs, c.probs);
        // Afterwards the parameters hold the probability of the last layer, failed or not: 0.8 in
        // the last case, where both layers fail.
        EXPECT_DOUBLE_EQ(params.Cur_Prob(), c.probs.back());
        std::vector<double> made;
        for (const KxCStampGCntr* s : stamps.list) made.push_back(s->Grids().at(0)->Width());
        EXPECT_EQ(made, c.made);
        for (const std::string& m : c.messages) EXPECT_NE(err.find(m), std::string::npos) << err;
        if (c.messages.empty()) {
            // With no failing layer nothing at all may reach stderr.
            EXPECT_EQ(err, "");
        }
    }
}

TEST(StamperLayers, LayerAfterAnUnusableOneKeepsItsOwnProbability)
{
    StampScope scope({0, 0, 800, 600}, true);
    Image_Mask mask;
    mask.Set(cv::Mat(20, 20, CV_8UC1, cv::Scalar(255)), 50, 50);
    Layer layer(20, 1);
    // The null first layer fails inside Stamp_Specific; the second must still be stamped with the
    // position-two probability 0.8, so roughly a fifth of its 1271 tiles come back empty.
    std::vector<KxCWndGCntr*> windows = {nullptr, &layer.windows};
    KxCStampGParam params;
    params.Filter().set_Enabled(false);
    StampList stamps;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Stamper().Stamp(&windows, &stamps.list, &mask, &params));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KxCStamperCPP::Stamp_Specific: Invalid inputs"), std::string::npos) << err;
    EXPECT_NE(err.find("KxCStamper::Stamp: Stamp : Layer 1 failed"), std::string::npos) << err;
    ASSERT_EQ(stamps.list.size(), 1u);
    EXPECT_DOUBLE_EQ(params.Cur_Prob(), 0.8);
    const double empty = double(Empty_Tiles(*stamps.list[0])) / stamps.list[0]->Grids().size();
    EXPECT_GT(empty, 0.15);
    EXPECT_LT(empty, 0.25);
}

TEST(StamperLayers, FilterRunsOnlyWhenSwitchedOn)
{
    // The object fills the whole viewport, so every filtered copy lies on it.
    StampScope scope({0, 0, 200, 200}, true);
    Image_Mask mask;
    // The mask covers 200 x 200 from (0, 0), matching the viewport exactly.
    mask.Set(cv::Mat(200, 200, CV_8UC1, cv::Scalar(255)), 0, 0);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        Layer layer(30, 2);
        std::vector<KxCWndGCntr*> windows = {&layer.windows};
        KxCStampGParam params;
        params.Filter().set_Enabled(on);
        // Unperturbed, every copy of a tile on the object lies on the object too.
        params.Perturb_SG().set_Enabled(false);
        params.Perturb_DG().set_Enabled(false);
        StampList stamps;
        ASSERT_TRUE(Stamper().Stamp(&windows, &stamps.list, &mask, &params));
        ASSERT_EQ(stamps.list.size(), 1u);
        // 30-pixel windows on 200 x 200 give 200 / 30 + 1 = 7 columns and 7 rows.
        ASSERT_EQ(stamps.list[0]->Grids().size(), 49u);
        for (KxCGrid* g : stamps.list[0]->Grids()) {
            const auto* t = static_cast<KxCStampGrid*>(g);
            // The last column and row start at 210 and lie off the object's rectangle.
            const bool on_object = t->Corners()[0][0] < 200 && t->Corners()[0][1] < 200;
            for (const KxCDecalGrid* copy : t->DecalGrids())
                EXPECT_EQ(copy->Stamp_Flag(), !(on && on_object)) << "tile at " << t->Corners()[0];
        }
    }
}

// ---- Filter ----

/// Stamps made by hand, each copy a 3 x 3 grid centred on a given pixel.
struct FilterScene {
    KxCStampGrid* Add_Stamp(const Vec2d& lb, double w, double h)
    {
        // The tile is made directly, bypassing Stamp_Specific, so every transform in the scene is
        // one the test sets.
        auto* t = new KxCStampGrid(lb, w, h);
        stamps.Grids().push_back(t);
        return t;
    }
    KxCDecalGrid* Add_Copy(KxCStampGrid* t, const Vec2d& centre, bool shown)
    {
        auto* g = new KxCDecalGrid;
        // A 3 x 3 grid from centre - (1, 1) has centre as its middle pixel; the quarter-turn check
        // at the end of the file shows such a grid turns about that pixel.
        g->Create(centre - Vec2d(1, 1), 3, 3);
        // Most filter cases start the flag opposite to the expected result, so the filter must
        // write it in both directions rather than leave it.
        g->Stamp_Flag() = shown;
        t->DecalGrids().push_back(g);
        return g;
    }

    KxCStampGCntr stamps;
};

TEST(StamperFilter, CopiesDrawnNearTheObjectAreHidden)
{
    // Object 90 ... 110 x 125 ... 140: diagonal 25, so with ratio 0.1 the
    // threshold lies in 0 ... 5. The stamp spans 60 ... 140, centre (100, 100).
    StampScope scope({0, 0, 200, 200}, true);
    Image_Mask mask;
    // cv::Mat takes rows first, so Mat(16, 21) is 21 wide and 16 tall, placed with its corner at
    // (90, 125).
    mask.Set(cv::Mat(16, 21, CV_8UC1, cv::Scalar(255)), 90, 125);
    struct Case {
        const char* what;
        Vec2d centre, copy_move;
        double copy_angle;
        Vec2d stamp_move;
        double stamp_angle;
        bool copy_on, stamp_on, hidden;
    };
    const Vec2d none(0, 0);
    // Worked cases around the stamp centre (100, 100): (130, 100) is 32 from the nearest object
    // pixel (110, 125), since sqrt(20² + 25²) ≈ 32; a stamp turn of 90 carries it
    // counter-clockwise to (100, 130) on the object, -90 to (100, 70), and a stamp shift of (-30,
    // 30) also to (100, 130).
    const Case cases[] = {
        {"on the object", {100, 130}, none, 0, none, 0, true, true, true},
        {"32 pixels away", {130, 100}, none, 0, none, 0, true, true, false},
        {"shifted out of the viewport", {100, 130}, {150, 0}, 0, none, 0, true, true, false},
        {"copy shift switched off", {100, 130}, {150, 0}, 0, none, 0, false, true, true},
        {"turned about its own centre", {100, 130}, none, 90, none, 0, true, true, true},
        {"stamp turns it onto the object", {130, 100}, none, 0, none, 90, true, true, true},
        {"stamp turns it away", {130, 100}, none, 0, none, -90, true, true, false},
        {"stamp turn switched off", {130, 100}, none, 0, none, 90, true, false, false},
        {"stamp shifts it onto the object", {130, 100}, none, 0, {-30, 30}, 0, true, true, true},
        {"copy shift comes before the stamp turn", {130, 70}, {0, 30}, 0, none, 90, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilterScene scene;
        KxCStampGrid* t = scene.Add_Stamp(Vec2d(60, 60), 81, 81);
        t->XForm().m_Move = c.stamp_move;
        t->XForm().m_Angle = c.stamp_angle;
        // For (130, 70) with copy shift (0, 30), shifting first gives (130, 100) and the turn then
        // (100, 130), on the object; turning first would give (130, 130) and then (130, 160), off
        // it.
        KxCDecalGrid* copy = scene.Add_Copy(t, c.centre, c.hidden);
        copy->XForm().m_Move = c.copy_move;
        copy->XForm().m_Angle = c.copy_angle;
        KxCStampGParam params;
        // A switched-off perturbation is ignored by the filter: with the copy shift off, (100,
        // 130) stays on the object instead of moving to (250, 130), beyond the 200-pixel viewport.
        params.Perturb_DG().set_Enabled(c.copy_on);
        params.Perturb_SG().set_Enabled(c.stamp_on);
        ASSERT_TRUE(Stamper().Filter(&scene.stamps, &mask, &params));
        EXPECT_EQ(copy->Stamp_Flag(), !c.hidden);
    }
}

TEST(StamperFilter, OneDrawPerVisitedCopyAndStampsOffTheObjectLeftAlone)
{
    StampScope scope({0, 0, 200, 200}, false);
    Image_Mask mask;
    mask.Set(cv::Mat(16, 21, CV_8UC1, cv::Scalar(255)), 90, 125);
    FilterScene scene;
    // Overlapping: on the object, shifted out of the viewport, far away.
    KxCStampGrid* over = scene.Add_Stamp(Vec2d(60, 60), 81, 81);
    scene.Add_Copy(over, Vec2d(100, 130), true);
    scene.Add_Copy(over, Vec2d(100, 130), true)->XForm().m_Move = Vec2d(500, 0);
    // (62, 62) lies far from the object, so it starts hidden and must come back shown.
    scene.Add_Copy(over, Vec2d(62, 62), false);
    // Off the rectangle, although its shift would carry a copy onto the object.
    KxCStampGrid* off = scene.Add_Stamp(Vec2d(0, 0), 40, 40);
    // The stamp covers only 0 ... 39, so the filter leaves it untouched although its shift (80,
    // 110) would move (20, 20) to (100, 130) on the object; both copies keep their starting flags.
    off->XForm().m_Move = Vec2d(80, 110);
    KxCDecalGrid* off_shown = scene.Add_Copy(off, Vec2d(20, 20), true);
    KxCDecalGrid* off_hidden = scene.Add_Copy(off, Vec2d(20, 20), false);
    // Touching the rectangle's corner (90, 125) only: still visited.
    KxCStampGrid* corner = scene.Add_Stamp(Vec2d(50, 85), 41, 41);
    // A stamp from (50, 85) of size 41 reaches (90, 125), exactly the object's corner pixel; its
    // copy at (55, 90) is far enough away to come back shown.
    scene.Add_Copy(corner, Vec2d(55, 90), false);

    struct Case {
        bool fix_rand;
        unsigned seed_before, seed_expected;
    };
    // Without repeatable randomness the filter continues the sequence seeded here with 77; with
    // it, the filter reseeds with 1024. Either way Value_After(4) matching shows four draws, one
    // per copy of the two visited stamps and none for the stamp off the object.
    for (const Case& c : {Case{false, 77, 77}, Case{true, 5, 1024}}) {
        SCOPED_TRACE(c.fix_rand);
        const FixRand fix(c.fix_rand);
        KxCStampGParam params;
        KxUtils::SRand(c.seed_before);
        ASSERT_TRUE(Stamper().Filter(&scene.stamps, &mask, &params));
        const int next = KxUtils::Rand();
        KxUtils::SRand(c.seed_expected);
        EXPECT_EQ(Value_After(4), next);
        // The scene is reused, so the second pass starts from the flags the first pass wrote and
        // must reach the same result.
        const std::vector<bool> expected = {false, true, true};
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(over->DecalGrids()[i]->Stamp_Flag(), expected[i]) << i;
        EXPECT_TRUE(corner->DecalGrids()[0]->Stamp_Flag());
        EXPECT_TRUE(off_shown->Stamp_Flag());
        EXPECT_FALSE(off_hidden->Stamp_Flag());
    }
}

TEST(StamperFilter, DistanceImageIsReadFromTheViewportCorner)
{
    // Viewport 100 ... 299 x 50 ... 199; object 150 ... 169 x 80 ... 99.
    StampScope scope({100, 50, 200, 150}, true);
    Image_Mask mask;
    mask.Set(cv::Mat(20, 20, CV_8UC1, cv::Scalar(255)), 150, 80);
    // The distance image has the viewport's size, 150 rows by 200 columns, not the mask's, so its
    // pixel (0, 0) stands for viewport pixel (100, 50).
    ASSERT_EQ(mask.Dist2_Image()->Matrix()->rows, 150);
    ASSERT_EQ(mask.Dist2_Image()->Matrix()->cols, 200);
    struct Case {
        Vec2d centre;
        bool hidden;
    };
    const Case cases[] = {
        {{160, 90}, true},   // on the object
        {{60, 40}, false},   // left of and below the viewport; its image pixel would be on the object
        {{299, 199}, false}, // the viewport's last pixel
        {{300, 100}, false}, // just right of the viewport
        {{160, 200}, false}, // just above it
    };
    FilterScene scene;
    KxCStampGrid* t = scene.Add_Stamp(Vec2d(100, 50), 200, 150);
    // Each case adds one copy, in table order, starting at the opposite of its expected flag, so
    // index i in the check matches case i.
    for (const Case& c : cases) scene.Add_Copy(t, c.centre, c.hidden);
    KxCStampGParam params;
    ASSERT_TRUE(Stamper().Filter(&scene.stamps, &mask, &params));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t->DecalGrids()[i]->Stamp_Flag(), !cases[i].hidden) << cases[i].centre;

    // Without a distance image nothing is hidden.
    mask.Dist2_Image()->Clear();
    // The flag is set hidden first, so coming back true shows the filter ran and chose to show the
    // copy.
    t->DecalGrids()[0]->Stamp_Flag() = false;
    ASSERT_TRUE(Stamper().Filter(&scene.stamps, &mask, &params));
    EXPECT_TRUE(t->DecalGrids()[0]->Stamp_Flag());
}

// ---- Repeatability ----

TEST(StamperRepeat, FixedSeedGivesIdenticalStampings)
{
    StampScope scope({0, 0, 400, 300}, true);
    Image_Mask mask;
    mask.Set(cv::Mat(60, 80, CV_8UC1, cv::Scalar(255)), 160, 120);
    // 400 / 60 + 1 = 7 columns and 300 / 60 + 1 = 6 rows give 42 tiles, drawn from three windows
    // with three splats each.
    Layer layer(60, 3, 3);
    std::vector<KxCWndGCntr*> windows = {&layer.windows};
    KxCStampGParam params;
    StampList first, second;
    // Different seeds before the two runs still give identical results because repeatable
    // randomness makes each Stamp reseed.
    KxUtils::SRand(1);
    ASSERT_TRUE(Stamper().Stamp(&windows, &first.list, &mask, &params));
    KxUtils::SRand(99);
    ASSERT_TRUE(Stamper().Stamp(&windows, &second.list, &mask, &params));
    ASSERT_EQ(first.list.size(), 1u);
    ASSERT_EQ(second.list.size(), 1u);
    const KxCStampGCntr& a = *first.list[0];
    const KxCStampGCntr& b = *second.list[0];
    ASSERT_EQ(a.Grids().size(), b.Grids().size());
    std::set<KxCWndGrid*> used;
    int hidden = 0;
    for (std::size_t k = 0; k < a.Grids().size(); ++k) {
        SCOPED_TRACE(testing::Message() << "tile " << k);
        const KxCStampGrid* ta = Tile(a, k);
        const KxCStampGrid* tb = Tile(b, k);
        EXPECT_EQ(ta->Corners(), tb->Corners());
        EXPECT_EQ(ta->WindowGrid(), tb->WindowGrid());
        EXPECT_TRUE(Same_XForm(ta->XForm(), tb->XForm()));
        ASSERT_EQ(ta->DecalGrids().size(), tb->DecalGrids().size());
        for (std::size_t i = 0; i < ta->DecalGrids().size(); ++i) {
            const KxCDecalGrid* ca = ta->DecalGrids()[i];
            const KxCDecalGrid* cb = tb->DecalGrids()[i];
            EXPECT_EQ(ca->Corners(), cb->Corners());
            EXPECT_TRUE(Same_XForm(ca->XForm(), cb->XForm()));
            EXPECT_EQ(ca->Stamp_Flag(), cb->Stamp_Flag());
            hidden += ca->Stamp_Flag() ? 0 : 1;
        }
        used.insert(ta->WindowGrid());
    }
    // The comparison covers more than one window and filtered copies.
    EXPECT_GE(used.size(), 2u);
    EXPECT_GT(hidden, 0);
}

// ---- Positions ----

class StamperPosition : public GLTest {};

// The filter must test copies where the drawing puts them.
TEST_F(StamperPosition, PointTransformMatchesTheDrawnOne)
{
    struct Case {
        Vec2d lb;
        double w, h;
        Vec2d move;
        double angle;
    };
    const Case cases[] = {
        {{0, 0}, 3, 3, {0, 0}, 90},
        {{10, 20}, 30, 11, {4.5, -7}, 33},
        {{-5, 8}, 9, 40, {-12, 0.25}, -150},
    };
    const Vec2d points[] = {{0, 0}, {2, 1}, {17, -4}, {31.5, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        KxCGrid grid(c.lb, c.w, c.h);
        grid.XForm().m_Move = c.move;
        grid.XForm().m_Angle = c.angle;
        std::array<GLdouble, 16> m{};
        // The GL calls run inside Paint; the push and pop leave the caller's modelview matrix as
        // it was, and the matrix read in between holds only the grid's transform.
        Paint([&] {
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            Apply_XForm(grid);
            glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
            glPopMatrix();
        });
        for (const Vec2d& v : points) {
            const Vec2d p = XForm_Point(grid, v);
            // GL stores the matrix column by column, so x' = m[0]x + m[4]y + m[12] and y' = m[1]x
            // + m[5]y + m[13].
            EXPECT_NEAR(p[0], m[0] * v[0] + m[4] * v[1] + m[12], 1e-4) << v; // GL keeps single precision
            EXPECT_NEAR(p[1], m[1] * v[0] + m[5] * v[1] + m[13], 1e-4) << v; // GL keeps single precision
        }
    }
    // Counter-clockwise: a quarter turn takes the right neighbour of the centre above it.
    KxCGrid grid(Vec2d(0, 0), 3, 3);
    // The middle of this grid is pixel (1, 1), not (1.5, 1.5): turning (2, 1) about (1, 1) gives
    // (1, 2), while turning about (1.5, 1.5) would give (2, 2).
    grid.XForm().m_Angle = 90;
    const Vec2d p = XForm_Point(grid, Vec2d(2, 1));
    EXPECT_NEAR(p[0], 1, 1e-12);
    EXPECT_NEAR(p[1], 2, 1e-12);
}

} // namespace
