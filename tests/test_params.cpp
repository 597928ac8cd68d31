// Behaviour of the parameter objects: setters with side effects, derived
// values, difficulty presets and the summary <-> detailed mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "params/KxCAppParam.h"
#include "params/KxCAppProp.h"
#include "params/KxCMeshParam.h"
#include "params/KxCMeshProp.h"
#include "params/KxCSummaryParams.h"
#include "params/KxParamMapping.h"
#include "util/AppGlobal.h"
#include "util/KxLimits.h"
#include "util/KxRandom.h"
#include "test_support.h"

using namespace OrvaneImage;

namespace {

// Checks the switch and both factors of one transform set, the factors as doubles equal to within
// a few units in the last place.
void Expect_XForm(const KxCXFormParam& x, bool enabled, double rotate, double move)
{
    EXPECT_EQ(x.Enabled(), enabled);
    EXPECT_DOUBLE_EQ(x.Rotate_Factor(), rotate);
    EXPECT_DOUBLE_EQ(x.Move_Factor(), move);
}

} // namespace

// ---- KxCRandSParam ---------------------------------------------------------

TEST(RandSParam, DensityIsClampedAndCurRatioFollows)
{
    // Density is held in 0..100 and Cur_Ratio is Density / 100 times the vertex ratio, whose
    // default the rows show as 0.1: 50 gives 0.5 * 0.1 = 0.05.
    struct Case { int set; int stored; double cur_ratio; };
    const Case cases[] = {{150, 100, 0.1}, {-5, 0, 0.0}, {50, 50, 0.05}, {100, 100, 0.1}, {0, 0, 0.0}};
    for (const Case& c : cases) {
        KxCRandSParam p;
        p.set_Density(37); // away from the default, so a setter that forgets Cur_Ratio shows
        p.set_Density(c.set);
        EXPECT_EQ(p.Density(), c.stored) << c.set;
        EXPECT_DOUBLE_EQ(p.Cur_Ratio(), c.cur_ratio) << c.set;
    }
}

TEST(RandSParam, VertexRatioRecomputesCurRatio)
{
    KxCRandSParam p;
    p.set_Density(50);
    p.set_Vertex_Ratio(0.2);
    // Density 50 with vertex ratio 0.2 gives 0.5 * 0.2 = 0.1, and 0.6 gives 0.3, so the vertex
    // ratio setter recomputes it too.
    EXPECT_DOUBLE_EQ(p.Cur_Ratio(), 0.1);
    p.set_Vertex_Ratio(0.6);
    EXPECT_DOUBLE_EQ(p.Cur_Ratio(), 0.3);
}

// ---- KxCSilhoParam::is_Silhouette ------------------------------------------

TEST(SilhoParam, IsSilhouetteBand)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double margin; double dot; bool inside; };
    // The margin is in degrees and the band is 0 <= dot <= cos(90 - margin): for 35, cos 55 is
    // about 0.574, so 0.57 is in and 0.58 out; 90 takes all of 0..1; negative dots and NaN are
    // out.
    const Case cases[] = {
        {35.0, 0.0, true},   {35.0, 0.57, true},   {35.0, 0.58, false}, {35.0, -0.01, false},
        {35.0, nan, false},  {90.0, 0.0, true},    {90.0, 1.0, true},   {90.0, 0.5, true},
        {90.0, -1e-9, false}, {90.0, 1.0001, false}, {0.0, 0.0, true},  {0.0, 1e-17, true}, // cos 90 deg ~ 6e-17
        {0.0, 1e-9, false},  {0.0, 0.3, false},
    };
    for (const Case& c : cases) {
        KxCSilhoParam p;
        p.set_Margin(c.margin);
        EXPECT_EQ(p.is_Silhouette(c.dot), c.inside) << "margin " << c.margin << " dot " << c.dot;
    }
}

// ---- Bounds kept by the setters ------------------------------------------------

// A value beyond a parameter's bounds is kept within them whoever sets it, not only when the
// inspector or --set parses it; a value that is not a number leaves the one before.
TEST(Bounds, SettersKeepValuesWithinTheDescribedBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KxCMeshParam mesh;
    KxCAppParam app;
    KxCOIParam oi;
    KxCOVParam ov;
    KxCAIOProp aio;
    // set_Seed writes the process-wide seed, so it is saved here and put back after the check.
    const unsigned int seed = AppGlobal::g_Seed;
    mesh.Sample().Importance().set_Density(1000000);
    EXPECT_EQ(mesh.Sample().Importance().Density(), kMax_Density);
    mesh.Sample().Importance().set_Density(-3);
    // The importance density's floor is 1, unlike the random density, which keeps 0.
    EXPECT_EQ(mesh.Sample().Importance().Density(), 1);
    mesh.Decal().set_Radius_Ratio(0.0);
    EXPECT_DOUBLE_EQ(mesh.Decal().Radius_Ratio(), kMin_Splat_Radius);
    mesh.Decal().set_Radius_Ratio(nan);
    // 0.0 is raised to kMin_Splat_Radius, then NaN leaves that value in place.
    EXPECT_DOUBLE_EQ(mesh.Decal().Radius_Ratio(), kMin_Splat_Radius);
    mesh.Decal().set_Jitter_Range(KxCRange(-1.0, 7.0));
    EXPECT_DOUBLE_EQ(mesh.Decal().Jitter_Range().Minimum(), 0.0);
    // Each end of the jitter range is clipped on its own: -1 up to 0 and 7 down to kMax_Jitter.
    EXPECT_DOUBLE_EQ(mesh.Decal().Jitter_Range().Maximum(), kMax_Jitter);
    mesh.DecalGrid().Multi_Resolution().set_Layer(40);
    EXPECT_EQ(mesh.DecalGrid().Multi_Resolution().Layer(), kMax_Layers);
    app.StampGrid().Quilt().set_Candidates(0);
    EXPECT_EQ(app.StampGrid().Quilt().Candidates(), 1);
    app.set_Seed(-1);
    // -1 is stored as 0 in the unsigned process-wide seed.
    EXPECT_EQ(AppGlobal::g_Seed, 0u);
    AppGlobal::g_Seed = seed;
    // One setter, two sets: the still set's densities end at kMax_Density, the video set's do not.
    oi.set_Density(kMax_Density + 1);
    ov.set_Density(kMax_Density + 1);
    EXPECT_EQ(oi.Density(), kMax_Density);
    EXPECT_EQ(ov.Density(), kMax_Density + 1);
    // Best_Of, like the quilt's candidates, has a floor of 1; interpolated frames are capped at
    // kMax_Inter_Frames.
    oi.set_Best_Of(0);
    EXPECT_EQ(oi.Best_Of(), 1);
    aio.set_Inter_Frames(1000);
    EXPECT_EQ(aio.Inter_Frames(), kMax_Inter_Frames);
}

// ---- KxCDecalParam ---------------------------------------------------------

TEST(DecalParam, DrawJitterScaleWithoutJitterIsOneAndDrawsNothing)
{
    KxCDecalParam p;
    p.set_Use_Jitter(false);
    KxUtils::SRand(7);
    const int first = KxUtils::Rand();
    KxUtils::SRand(7);
    EXPECT_EQ(Draw_Jitter_Scale(p), 1.0);
    // Seeding 7 again before the call and finding the first draw next shows the call took none.
    EXPECT_EQ(KxUtils::Rand(), first);
}

TEST(DecalParam, DrawJitterScaleConsumesTwoDraws)
{
    KxCDecalParam p;
    KxUtils::SRand(7);
    KxUtils::Rand();
    KxUtils::Rand();
    const int third = KxUtils::Rand();
    KxUtils::SRand(7);
    Draw_Jitter_Scale(p);
    // Re-seeded with 7, the draw after one call equals the third draw, so each call takes exactly
    // two.
    EXPECT_EQ(KxUtils::Rand(), third);
}

TEST(DecalParam, DrawJitterScaleExactValuesAfterSeed1024)
{
    // Seed 1024 draws 3382, 4039 (odd: j negated), 29605, 1734 (even).
    KxCDecalParam p;
    KxUtils::SRand(1024);
    // Each call scales its first draw by 1 / 32767 and by the span 0.4 of the default range and
    // adds it to or subtracts it from 1; the second draw picks the side.
    EXPECT_DOUBLE_EQ(Draw_Jitter_Scale(p), 1.0 + (3382 / 32767.0) * 0.4);   // 1.041285439619129
    EXPECT_DOUBLE_EQ(Draw_Jitter_Scale(p), 1.0 - (29605 / 32767.0) * 0.4);  // 0.6385998107852413

    // Reversed ends: the span is |0.1 - 0.3| and j starts from Minimum 0.3.
    p.set_Jitter_Range(KxCRange(0.3, 0.1));
    KxUtils::SRand(1024);
    // 0.3 + (3382 / 32767) * 0.2 = 0.3206427, so the scale is 1.3206427.
    EXPECT_DOUBLE_EQ(Draw_Jitter_Scale(p), 1.3206427198095645);
}

TEST(DecalParam, DrawJitterScaleWithDefaultsStaysInBandOnBothSides)
{
    KxCDecalParam p;
    KxUtils::SRand(99);
    bool above = false, below = false;
    // The default range keeps every scale within 0.6..1.4, and 200 draws from seed 99 must fall on
    // both sides of 1.
    for (int i = 0; i < 200; ++i) {
        const double s = Draw_Jitter_Scale(p);
        ASSERT_GE(s, 0.6);
        ASSERT_LE(s, 1.4);
        above |= s > 1.0;
        below |= s < 1.0;
    }
    EXPECT_TRUE(above && below);
}

TEST(DecalParam, ImptnScaleMapsImportanceOntoRange)
{
    struct Case { double min, max, importance, expected; };
    // The scale is Minimum + importance * |Maximum - Minimum|: 0.2 + 0.5 * 0.4 = 0.4, and for
    // reversed ends 0.6 + 0.5 * 0.4 = 0.8.
    const Case cases[] = {{0.0, 1.0, 0.25, 0.25}, {0.2, 0.6, 0.5, 0.4}, {0.6, 0.2, 0.5, 0.8}, {0.2, 0.6, 0.0, 0.2}};
    for (const Case& c : cases) {
        KxCDecalParam p;
        p.set_Imptn_Range(KxCRange(c.min, c.max));
        EXPECT_DOUBLE_EQ(p.Imptn_Scale(c.importance), c.expected) << c.min << "," << c.max;
    }
}

// ---- Owners' overrides of nested defaults ----------------------------------

TEST(NestedDefaults, OwnersOverrideTheirPartsConstructors)
{
    // Built alone, the breaker and both filters are off and the stamp-grid filter's distance ratio
    // is 0.05; the owners below switch them on and set their own factors.
    EXPECT_FALSE(KxCBrkParam().Enabled());
    EXPECT_FALSE(KxCDGFilterParam().Enabled());
    EXPECT_DOUBLE_EQ(KxCSGFilterParam().Distance_Ratio(), 0.05);
    EXPECT_FALSE(KxCSGFilterParam().Enabled());

    const KxCDecalGParam dg;
    EXPECT_TRUE(dg.Breaker().Enabled());
    EXPECT_TRUE(dg.Filter().Enabled());
    Expect_XForm(dg.Perturb(), false, 5.0, 0.005);
    // The nested multi-resolution part carries its own perturbation, switched on with no rotation.
    Expect_XForm(dg.Multi_Resolution().Perturb(), true, 0.0, 0.75);

    const KxCStampGParam sg;
    EXPECT_TRUE(sg.Filter().Enabled());
    EXPECT_DOUBLE_EQ(sg.Filter().Distance_Ratio(), 0.1);
    Expect_XForm(sg.Perturb_SG(), true, 360.0, 0.75);
    Expect_XForm(sg.Perturb_DG(), true, 36.0, 0.05);
}

TEST(BaseParams, CaptionFollowsTheDynamicType)
{
    KxCBrkParam brk;
    KxCSGFilterParam sg;
    KxCSilhoParam silho;
    KxCAIOProp aio;
    // Each caption comes through a base reference, so ToString answers for the dynamic type.
    EXPECT_EQ(static_cast<const KxCFilterParam&>(brk).ToString(), "Breaking Parameters");
    EXPECT_EQ(static_cast<const KxCFilterParam&>(sg).ToString(), "Stamp Grid Filter Parameters");
    EXPECT_EQ(static_cast<const KxCLightParam&>(silho).ToString(), "Silhouette Parameters");
    EXPECT_EQ(static_cast<const KxCIOProp&>(aio).ToString(), "Animation I/O Properties");
}

// ---- KxCAppParam::Fix_Rand ---------------------------------------------------

TEST(AppParam, FixRandIsTheProcessWideSwitch)
{
    const orvane_test::FixRand fix(true);
    KxCAppParam a, b;
    // The setter writes AppGlobal::g_Fix_Rand, so b reads false, and writing the global directly
    // turns a's getter back to true: no object keeps its own copy.
    a.set_Fix_Rand(false);
    EXPECT_FALSE(AppGlobal::g_Fix_Rand);
    EXPECT_FALSE(b.Fix_Rand());
    AppGlobal::g_Fix_Rand = true;
    EXPECT_TRUE(a.Fix_Rand());
}

// ---- Grid container display switches ----------------------------------------

TEST(GCntrProp, WindowPerturbAlwaysReadsTrue)
{
    KxCWndGCntrProp w;
    w.set_Perturb(false);
    const KxCGCntrPropIT& it = w;
    // The window container's Perturb reads true even after set_Perturb(false), while its Boundary
    // setter takes effect.
    EXPECT_TRUE(it.Perturb());
    w.set_Boundary(true);
    EXPECT_TRUE(it.Boundary());
}

TEST(GCntrProp, InterfaceReadsEachImplementersOwnValues)
{
    KxCDecalGCntrProp d;
    KxCWndGCntrProp w;
    KxCStampGCntrProp s;
    struct Expect { const KxCGCntrPropIT* it; bool grid, rect, bdry, perturb; };
    // By default the decal and stamp containers show the grid and the window one does not; none
    // shows rectangle or boundary, and all read Perturb true and Selected -1.
    const Expect cases[] = {{&d, true, false, false, true}, {&w, false, false, false, true}, {&s, true, false, false, true}};
    for (const Expect& c : cases) {
        EXPECT_EQ(c.it->Grid(), c.grid);
        EXPECT_EQ(c.it->Rectangle(), c.rect);
        EXPECT_EQ(c.it->Boundary(), c.bdry);
        EXPECT_EQ(c.it->Perturb(), c.perturb);
        EXPECT_EQ(c.it->Selected(), -1);
    }
    KxCGCntrPropIT& it = s;
    // A set through the interface reaches the stamp container, and the container's own Perturb
    // setter shows through the interface.
    it.set_Selected(4);
    EXPECT_EQ(s.Selected(), 4);
    s.set_Perturb(false);
    EXPECT_FALSE(it.Perturb());
}

// ---- Difficulty presets ------------------------------------------------------

namespace {

// Puts every preset-controlled field of a summary set far from any preset.
void Scramble(KxCSummaryParam& s)
{
    // Orvane differs from the constructors' Scene, and presets must leave the render mode alone,
    // so it has to survive set_Difficulty.
    s.set_Render_Mode(KxEnumOrvaneMode::Orvane);
    s.set_Density(1);
    s.set_Splat_Size(17);
    s.Splat_Perturb() = KxCXFormParam(false, -1.0, 9.0);
    s.Stamp_Perturb() = KxCXFormParam(false, -2.0, 8.0);
}

void Scramble(KxCOIParam& s)
{
    // Fills the shared summary fields first, then the still set's silhouette fields.
    Scramble(static_cast<KxCSummaryParam&>(s));
    s.Silhouette_Break().set_Enabled(false);
    s.Silhouette_Break().set_Degree(-3.0);
    s.Silhouette_Perturb() = KxCXFormParam(false, -4.0, 7.0);
}

void Expect_Shared_Preset(const KxCSummaryParam& s)
{
    Expect_XForm(s.Splat_Perturb(), true, 36.0, 0.05);
    Expect_XForm(s.Stamp_Perturb(), true, 360.0, 0.75);
}

} // namespace

TEST(OIParam, DifficultyPresets)
{
    // Classic rows keep floor 0, gap 0 and scale 1; quilted rows set floor 0.3 and gaps that
    // shrink from 0.006 to 0.004 as difficulty rises.
    struct Preset { bool classic; KxEnumDifficulty d; int density, splat_size; double degree, rotate, move, floor, gap, scale; };
    const Preset presets[] = {
        {true, KxEnumDifficulty::Easy, 100, 5, 0.05, 5.0, 0.005, 0.0, 0.0, 1.0},
        {true, KxEnumDifficulty::Medium, 80, 5, 0.1, 10.0, 0.005, 0.0, 0.0, 1.0},
        {true, KxEnumDifficulty::Hard, 70, 5, 0.15, 15.0, 0.001, 0.0, 0.0, 1.0},
        {false, KxEnumDifficulty::Easy, 90, 4, 0.1, 5.0, 0.005, 0.3, 0.006, 0.6},
        {false, KxEnumDifficulty::Medium, 80, 4, 0.25, 10.0, 0.005, 0.3, 0.005, 0.8},
        {false, KxEnumDifficulty::Hard, 70, 4, 0.35, 15.0, 0.001, 0.3, 0.004, 1.0},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(std::string(Enum_Name(p.d)) + (p.classic ? " classic" : " quilted"));
        KxCOIParam s;
        s.set_Classic(p.classic);
        // Scramble comes after set_Classic, which itself refills the preset, so only
        // set_Difficulty can have restored these fields.
        Scramble(s);
        s.set_Difficulty(p.d);
        EXPECT_EQ(s.Difficulty(), p.d);
        EXPECT_EQ(s.Classic(), p.classic);
        EXPECT_EQ(s.Render_Mode(), KxEnumOrvaneMode::Orvane); // never touched by a preset
        EXPECT_EQ(s.Density(), p.density);
        EXPECT_EQ(s.Splat_Size(), p.splat_size);
        EXPECT_TRUE(s.Silhouette_Break().Enabled());
        EXPECT_DOUBLE_EQ(s.Silhouette_Break().Degree(), p.degree);
        EXPECT_DOUBLE_EQ(s.Silhouette_Break().Gap(), p.gap);
        EXPECT_DOUBLE_EQ(s.Floor(), p.floor);
        EXPECT_DOUBLE_EQ(s.Background_Scale(), p.scale);
        Expect_XForm(s.Silhouette_Perturb(), true, p.rotate, p.move);
        Expect_Shared_Preset(s);
    }
}

TEST(OIParam, SwitchingTheCompositionRefillsThePresetOfTheDifficulty)
{
    KxCOIParam s;
    s.set_Difficulty(KxEnumDifficulty::Hard);
    // Switching the composition re-applies Hard for it: first the classic row's 70, 5 and 0.15,
    // then the quilted row's 4 and 0.35, with the difficulty kept.
    s.set_Classic(true);
    EXPECT_EQ(s.Density(), 70);
    EXPECT_EQ(s.Splat_Size(), 5);
    EXPECT_DOUBLE_EQ(s.Silhouette_Break().Degree(), 0.15);
    s.set_Classic(false);
    EXPECT_EQ(s.Splat_Size(), 4);
    EXPECT_DOUBLE_EQ(s.Silhouette_Break().Degree(), 0.35);
    EXPECT_EQ(s.Difficulty(), KxEnumDifficulty::Hard);
}

TEST(OVParam, DifficultyPresets)
{
    struct Preset { bool classic; KxEnumDifficulty d; int density, splat_size; double degree, scale; };
    const Preset presets[] = {
        {true, KxEnumDifficulty::Easy, 100, 6, 0, 0},   {true, KxEnumDifficulty::Medium, 60, 6, 0, 0},
        {true, KxEnumDifficulty::Hard, 30, 6, 0, 0},    {false, KxEnumDifficulty::Easy, 60, 3, 0.1, 0.92},
        {false, KxEnumDifficulty::Medium, 60, 3, 0.25, 0.95}, {false, KxEnumDifficulty::Hard, 60, 3, 0.35, 1.0}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(std::string(Enum_Name(p.d)) + (p.classic ? " classic" : " quilted"));
        KxCOVParam s;
        s.set_Classic(p.classic);
        Scramble(s);
        s.set_Difficulty(p.d);
        EXPECT_EQ(s.Difficulty(), p.d);
        EXPECT_EQ(s.Render_Mode(), KxEnumOrvaneMode::Orvane);
        EXPECT_EQ(s.Density(), p.density);
        EXPECT_EQ(s.Splat_Size(), p.splat_size);
        // The classic rows list 0 for degree and scale, but those values are not checked.
        if (!p.classic) {
            EXPECT_DOUBLE_EQ(s.Silhouette_Break().Degree(), p.degree);
            EXPECT_DOUBLE_EQ(s.Background_Scale(), p.scale);
        }
        Expect_Shared_Preset(s);
    }
}

TEST(SummaryParams, DifficultyOutsidePresetsIsStoredAndChangesNothingElse)
{
    // 3, -1 and 42 name no preset: the raw value is stored and every scrambled field keeps what
    // Scramble set.
    for (const int raw : {3, -1, 42}) {
        const auto d = static_cast<KxEnumDifficulty>(raw);
        KxCOIParam oi;
        Scramble(oi);
        oi.set_Difficulty(d);
        EXPECT_EQ(static_cast<int>(oi.Difficulty()), raw);
        EXPECT_EQ(oi.Density(), 1);
        EXPECT_EQ(oi.Splat_Size(), 17);
        EXPECT_DOUBLE_EQ(oi.Silhouette_Break().Degree(), -3.0);
        Expect_XForm(oi.Silhouette_Perturb(), false, -4.0, 7.0);
        Expect_XForm(oi.Stamp_Perturb(), false, -2.0, 8.0);

        KxCOVParam ov;
        Scramble(ov);
        ov.set_Difficulty(d);
        EXPECT_EQ(static_cast<int>(ov.Difficulty()), raw);
        EXPECT_EQ(ov.Density(), 1);
        Expect_XForm(ov.Splat_Perturb(), false, -1.0, 9.0);
    }
}

TEST(SummaryParams, ConstructionAppliesEasyAfterOwnDefaults)
{
    // A new still set reads as quilted Easy: density 90, splat size 4 and degree 0.1 are that
    // preset's row.
    const KxCOIParam oi;
    EXPECT_EQ(oi.Render_Mode(), KxEnumOrvaneMode::Scene);
    EXPECT_EQ(oi.Difficulty(), KxEnumDifficulty::Easy);
    EXPECT_FALSE(oi.Classic());
    EXPECT_EQ(oi.Best_Of(), 1);
    EXPECT_EQ(oi.Density(), 90);
    EXPECT_EQ(oi.Splat_Size(), 4);
    EXPECT_TRUE(oi.Silhouette_Break().Enabled());                // constructor false, preset true
    EXPECT_DOUBLE_EQ(oi.Silhouette_Break().Degree(), 0.1);
    Expect_XForm(oi.Silhouette_Perturb(), true, 5.0, 0.005);

    const KxCOVParam ov;
    EXPECT_EQ(ov.Render_Mode(), KxEnumOrvaneMode::Scene);
    EXPECT_FALSE(ov.Classic());
    EXPECT_EQ(ov.Splat_Size(), 3);
    Expect_Shared_Preset(ov);
}

// ---- Summary <-> detailed mapping ------------------------------------------

namespace {

// The three detailed objects that the mapping functions read and write for one item.
struct Item {
    KxCMeshParam M;
    KxCAppParam P;
    KxCAppProp A;
};

} // namespace

TEST(ParamMapping, HardStillImageReachesTheDetailedParameters)
{
    KxCOIParam oi;
    oi.set_Classic(true);
    oi.set_Difficulty(KxEnumDifficulty::Hard);
    Item item;
    // Classic Hard: the quilt stays off, seams stay open, the importance sampler's silhouette
    // switch is on and the floor is 0.
    Param_Sys2App(oi, item.M, item.P, item.A);
    EXPECT_FALSE(item.P.StampGrid().Quilt().Enabled());
    EXPECT_FALSE(item.M.DecalGrid().Close_Seams());
    EXPECT_TRUE(item.M.Sample().Importance().Silhouette().Enabled());
    EXPECT_DOUBLE_EQ(item.M.Sample().Importance().Floor(), 0.0);

    EXPECT_EQ(item.M.Sample().Importance().Density(), 70);
    EXPECT_EQ(item.M.Sample().Random().Density(), 100); // the video target stays
    EXPECT_TRUE(item.M.DecalGrid().Breaker().Enabled());
    // The summary's rows land in detailed fields: the Silhouette_Break degree 0.15 becomes the
    // breaker's length ratio, Silhouette_Perturb the decal grid's, splat size 5 the radius ratio,
    // Splat_Perturb the stamp grid's DG transform and Stamp_Perturb its SG transform.
    EXPECT_DOUBLE_EQ(item.M.DecalGrid().Breaker().Lnth_Ratio(), 0.15);
    Expect_XForm(item.M.DecalGrid().Perturb(), true, 15.0, 0.001);
    EXPECT_DOUBLE_EQ(item.M.Decal().Radius_Ratio(), 5.0);
    Expect_XForm(item.P.StampGrid().Perturb_DG(), true, 36.0, 0.05);
    Expect_XForm(item.P.StampGrid().Perturb_SG(), true, 360.0, 0.75);
    EXPECT_EQ(item.A.Orvane_Mode(), KxEnumOrvaneMode::Scene); // summary starts in Scene, item in Develop
}

TEST(ParamMapping, QuiltedStillImageTurnsTheQuiltOnAndTheBreakerOff)
{
    KxCOIParam oi;
    oi.set_Difficulty(KxEnumDifficulty::Hard);
    Item item;
    Param_Sys2App(oi, item.M, item.P, item.A);
    const KxCQuiltParam& q = item.P.StampGrid().Quilt();
    EXPECT_TRUE(q.Enabled());
    // Quilted Hard with breaking on shows 0.65 of the outline, and its gap 0.004 becomes the
    // quilt's gap ratio.
    EXPECT_DOUBLE_EQ(q.Outline_Share(), 0.65);
    EXPECT_DOUBLE_EQ(q.Gap_Ratio(), 0.004);
    EXPECT_DOUBLE_EQ(q.Scale(), 1.0);
    EXPECT_TRUE(item.M.DecalGrid().Close_Seams());
    EXPECT_FALSE(item.M.DecalGrid().Breaker().Enabled());
    EXPECT_FALSE(item.M.Sample().Importance().Silhouette().Enabled());
    EXPECT_DOUBLE_EQ(item.M.Sample().Importance().Floor(), 0.3);
    EXPECT_DOUBLE_EQ(item.M.Decal().Radius_Ratio(), 4.0);

    // Without breaking the whole outline shows; back again, the summary reads what it wrote.
    oi.Silhouette_Break().set_Enabled(false);
    Param_Sys2App(oi, item.M, item.P, item.A);
    EXPECT_DOUBLE_EQ(q.Outline_Share(), 1.0);
    KxCOIParam back;
    // Reading into a fresh summary gives back the breaker switch, the floor 0.3 and the gap 0.004
    // just written.
    Param_App2Sys(back, item.M, item.P, item.A);
    EXPECT_FALSE(back.Silhouette_Break().Enabled());
    EXPECT_DOUBLE_EQ(back.Floor(), 0.3);
    EXPECT_DOUBLE_EQ(back.Silhouette_Break().Gap(), 0.004);
}

TEST(ParamMapping, VideoSetCopiesItsRowsWithClampedDensity)
{
    KxCOVParam ov;
    ov.set_Render_Mode(KxEnumOrvaneMode::Orvane);
    // 150 reaches the random density as 100, giving Cur_Ratio 100 / 100 * 0.1 = 0.1; the
    // importance density keeps its 100.
    ov.set_Density(150);
    ov.set_Splat_Size(7);
    ov.Splat_Perturb() = KxCXFormParam(false, 18.0, 0.02);
    ov.Stamp_Perturb() = KxCXFormParam(false, 90.0, 0.3);
    Item item;
    item.M.DecalGrid().Breaker().set_Lnth_Ratio(0.33);
    Param_Sys2App(ov, item.M, item.P, item.A);

    EXPECT_EQ(item.A.Orvane_Mode(), KxEnumOrvaneMode::Orvane);
    // The transforms go across with their switches, here off, along with both factors.
    Expect_XForm(item.P.StampGrid().Perturb_DG(), false, 18.0, 0.02);
    Expect_XForm(item.P.StampGrid().Perturb_SG(), false, 90.0, 0.3);

    EXPECT_EQ(item.M.Sample().Random().Density(), 100);
    EXPECT_DOUBLE_EQ(item.M.Sample().Random().Cur_Ratio(), 0.1);
    EXPECT_EQ(item.M.Sample().Importance().Density(), 100);
    EXPECT_DOUBLE_EQ(item.M.Decal().Radius_Ratio(), 7.0);
    EXPECT_DOUBLE_EQ(item.M.DecalGrid().Breaker().Lnth_Ratio(), 0.33); // no silhouette rows for videos
}

TEST(ParamMapping, RadiusRatioTruncatesTowardZero)
{
    struct Case { double radius; int splat_size; };
    // Splat size is the radius ratio truncated toward zero, 4.7 to 4 and 1.99 to 1, and mapping
    // back writes that whole number as the ratio.
    const Case cases[] = {{4.7, 4}, {5.9, 5}, {5.0, 5}, {1.99, 1}, {19.5, 19}};
    for (const Case& c : cases) {
        Item item;
        item.M.Decal().set_Radius_Ratio(c.radius);
        KxCOIParam oi;
        Param_App2Sys(oi, item.M, item.P, item.A);
        EXPECT_EQ(oi.Splat_Size(), c.splat_size) << c.radius;
        Param_Sys2App(oi, item.M, item.P, item.A);
        EXPECT_DOUBLE_EQ(item.M.Decal().Radius_Ratio(), c.splat_size) << c.radius;
    }
}

TEST(ParamMapping, App2SysCopiesEveryRowButDifficulty)
{
    Item item;
    item.A.set_Orvane_Mode(KxEnumOrvaneMode::Develop);
    item.M.Sample().Importance().set_Density(42);
    item.M.Decal().set_Radius_Ratio(8.2);
    item.M.DecalGrid().Breaker().set_Enabled(false);
    item.M.DecalGrid().Breaker().set_Lnth_Ratio(0.27);
    item.M.DecalGrid().Perturb() = KxCXFormParam(true, 11.0, 0.002);
    item.P.StampGrid().Perturb_DG() = KxCXFormParam(false, 12.0, 0.06);
    item.P.StampGrid().Perturb_SG() = KxCXFormParam(false, 180.0, 0.5);

    KxCOIParam oi;
    oi.set_Classic(true);
    oi.set_Difficulty(KxEnumDifficulty::Medium);
    // App2Sys copies each row back: breaker off, its length ratio 0.27 as the degree, radius 8.2
    // as splat size 8; the Medium difficulty is left as set.
    Param_App2Sys(oi, item.M, item.P, item.A);
    EXPECT_EQ(oi.Render_Mode(), KxEnumOrvaneMode::Develop);
    EXPECT_EQ(oi.Density(), 42);
    EXPECT_EQ(oi.Splat_Size(), 8);
    EXPECT_FALSE(oi.Silhouette_Break().Enabled());
    EXPECT_DOUBLE_EQ(oi.Silhouette_Break().Degree(), 0.27);
    Expect_XForm(oi.Silhouette_Perturb(), true, 11.0, 0.002);
    Expect_XForm(oi.Splat_Perturb(), false, 12.0, 0.06);
    Expect_XForm(oi.Stamp_Perturb(), false, 180.0, 0.5);
    EXPECT_EQ(oi.Difficulty(), KxEnumDifficulty::Medium);

    item.M.Sample().Random().set_Density(55);
    KxCOVParam ov;
    Param_App2Sys(ov, item.M, item.P, item.A);
    // The video set's density comes from the random density, 55.
    EXPECT_EQ(ov.Density(), 55);
    Expect_XForm(ov.Stamp_Perturb(), false, 180.0, 0.5);
}

TEST(ParamMapping, DispatchFollowsTheItemsAppMode)
{
    KxCOIParam oi;
    KxCOVParam ov;
    oi.set_Density(11);
    ov.set_Density(22);

    Item image;
    // The overload picks the set by the item's App_Mode: a default item takes the still set, so
    // only the importance density changes.
    Param_Sys2App(oi, ov, image.M, image.P, image.A);
    EXPECT_EQ(image.M.Sample().Importance().Density(), 11);
    EXPECT_EQ(image.M.Sample().Random().Density(), 100);

    Item video;
    video.A.set_App_Mode(KxEnumAppMode::Orvane_Video);
    Param_Sys2App(oi, ov, video.M, video.P, video.A);
    EXPECT_EQ(video.M.Sample().Random().Density(), 22);
    EXPECT_EQ(video.M.Sample().Importance().Density(), 100);

    video.M.Sample().Random().set_Density(33);
    // With the video item only the video set is written; oi keeps 11.
    Param_App2Sys(oi, ov, video.M, video.P, video.A);
    EXPECT_EQ(ov.Density(), 33);
    EXPECT_EQ(oi.Density(), 11);
}

TEST(ParamMapping, UnknownAppModeDoesNothing)
{
    KxCOIParam oi;
    KxCOVParam ov;
    oi.set_Density(11);
    Item item;
    // 5 is no known mode: neither direction writes anything, so the item keeps Develop and 100,
    // and both sets keep the splat sizes of fresh objects.
    item.A.set_App_Mode(static_cast<KxEnumAppMode>(5));
    Param_Sys2App(oi, ov, item.M, item.P, item.A);
    EXPECT_EQ(item.M.Sample().Importance().Density(), 100);
    EXPECT_EQ(item.A.Orvane_Mode(), KxEnumOrvaneMode::Develop);

    item.M.Decal().set_Radius_Ratio(9.0);
    Param_App2Sys(oi, ov, item.M, item.P, item.A);
    EXPECT_EQ(oi.Splat_Size(), KxCOIParam().Splat_Size());
    EXPECT_EQ(ov.Splat_Size(), KxCOVParam().Splat_Size());
}
