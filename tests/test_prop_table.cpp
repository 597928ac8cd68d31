// The descriptor table: captions, categories and marks as a front end sees
// them, and listing, reading and writing by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/KxCAppParam.h"
#include "params/KxCAppProp.h"
#include "params/KxCMeshParam.h"
#include "params/KxCMeshProp.h"
#include "params/KxCPropTable.h"
#include "params/KxCSummaryParams.h"
#include "params/KxParamRoots.h"
#include "util/KxRandom.h"
#include "test_support.h"

using namespace OrvaneImage;

namespace {

// The nine top-level objects under the names a front end uses.
struct Fixture {
    // Each root is a member declared before tree, so all nine exist by the time the constructor
    // body hands their addresses to the tree; the fixture must outlive every tree call.
    KxCMeshParam mesh_param;
    KxCAppParam app_param;
    KxCMeshProp mesh_prop;
    KxCAppProp app_prop;
    KxCAnimeProp anime_prop;
    KxCIOProp io_prop;
    KxCAIOProp aio_prop;
    KxCOIParam oi_param;
    KxCOVParam ov_param;
    KxCPropTree tree;

    Fixture()
    {
        // The roots are registered in the order listed, and the listing test expects MeshParam
        // rows before AIOProp rows, in this order.
        Add_Param_Roots(tree, {&mesh_param, &app_param, &mesh_prop, &app_prop, &anime_prop, &io_prop, &aio_prop,
                               &oi_param, &ov_param});
    }

    // Reads one path as text through the tree. A failed read is recorded as a test failure naming
    // the path and the tree's error, and whatever value holds after the call is still returned, so
    // a wrong path also shows up in the caller's comparison.
    std::string Get(const std::string& path) const
    {
        std::string value;
        const KxCPropResult r = tree.Get(path, value);
        EXPECT_TRUE(r.Ok) << path << ": " << r.Error;
        return value;
    }

    // Each call lists the whole tree again and finds the row by exact path. A missing path fails
    // the test and returns a default-constructed row instead of dereferencing end, so the caller's
    // field checks then fail as well rather than crash.
    KxCPropRow Row(const std::string& path) const
    {
        const std::vector<KxCPropRow> rows = tree.List();
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const KxCPropRow& r) { return r.Path == path; });
        EXPECT_NE(it, rows.end()) << path;
        return it == rows.end() ? KxCPropRow{} : *it;
    }

    // Every listed value, with the jitter switched off so listing draws nothing.
    std::vector<std::string> Values()
    {
        // Values serves as a before-and-after snapshot, so both listings must draw the same
        // numbers; with jitter on, a listing could differ between two calls without anything
        // having been set.
        mesh_param.Decal().set_Use_Jitter(false);
        std::vector<std::string> values;
        // Path and value are joined as "path=value", so a vector comparison catches a changed
        // value, a changed path and a changed order.
        for (const KxCPropRow& r : tree.List()) values.push_back(r.Path + "=" + r.Value);
        return values;
    }
};

} // namespace

// Reads freshly constructed defaults as text. Numbers come out in short form ("0.1", "100"), a
// range as "min,max", a colour as four comma-separated channels with alpha last, an enum by its
// name and a switch as true or false.
TEST(PropTable, DefaultsAsText)
{
    Fixture f;
    struct Case { const char* path; const char* value; };
    const Case cases[] = {
        {"MeshParam.Sample.Importance.Density", "100"},
        {"MeshParam.Sample.Importance.Silhouette.Margin", "35"},
        {"MeshParam.Sample.Importance.Silhouette.Ratio", "0.14"},
        {"MeshParam.Sample.Importance.Silhouette.Enabled", "true"},
        {"MeshParam.Sample.Importance.Shading.Dot_Range", "0.33,0.76"},
        {"MeshParam.Sample.Importance.Shading.Dot_Value", "0.43,0.76"},
        {"MeshParam.Sample.Random.Cur_Ratio", "0.1"},
        {"MeshParam.Sample.Random.Depth_Ratio", "0.01"},
        {"MeshParam.Decal.Jitter_Range", "0,0.4"},
        {"MeshParam.Decal.Radius_Ratio", "5"},
        {"MeshParam.DecalGrid.Breaker.Enabled", "true"},
        {"MeshParam.DecalGrid.Breaker.Lnth_Ratio", "0.1"},
        {"MeshParam.DecalGrid.Filter.Enabled", "true"},
        {"MeshParam.DecalGrid.Filter.Area_Ratio", "0.0002"},
        {"MeshParam.DecalGrid.Perturb.Enabled", "false"},
        {"MeshParam.DecalGrid.Multi_Resolution.Perturb.Move_Factor", "0.75"},
        {"AppParam.StampGrid.Filter.Distance_Ratio", "0.1"},
        {"AppParam.StampGrid.Filter.Enabled", "true"},
        {"AppParam.StampGrid.Perturb_SG.Rotate_Factor", "360"},
        {"AppParam.Fix_Rand", "true"},
        {"MeshProp.Name", " "},
        {"MeshProp.Render_Color.Mesh_Color", "211,211,211,255"},
        {"MeshProp.Render_Color.Point_Color", "255,0,0,255"},
        {"MeshProp.Render_Mode.Line_Width", "1"},
        {"MeshProp.Render_Mode.Render_Mode", "Solid"},
        {"MeshProp.Select_Mode", "None"},
        {"MeshProp.WindowGrid_Cntr.Perturb", "true"},
        {"MeshProp.DecalGrid_Cntr.Selected", "-1"},
        {"AppProp.App_Mode", "Orvane_Image"},
        {"AppProp.Orvane_Mode", "Develop"},
        {"AnimeProp.Time_Interval", "100"},
        {"AIOProp.Use_VBO", "true"},
        {"OIParam.Render_Mode", "Scene"},
        {"OIParam.Silhouette_Break.Degree", "0.1"},
        {"OIParam.Classic", "false"},
        {"AppParam.StampGrid.Quilt.Enabled", "false"},
        {"AppParam.Seed", "1024"},
        {"OVParam.Splat_Size", "3"},
        {"OVParam.Difficulty", "Easy"},
    };
    // f.Get also fails on a failed read, so a wrong path is reported both by the read and by the
    // comparison.
    for (const Case& c : cases) EXPECT_EQ(f.Get(c.path), c.value) << c.path;
}

// An object row reads back as its caption rather than as a value, and its listed row is flagged
// Is_Object.
TEST(PropTable, CaptionsAndExpandability)
{
    Fixture f;
    struct Case { const char* path; const char* caption; };
    const Case cases[] = {
        {"MeshParam", "Mesh Parameters"},
        {"MeshParam.Sample", "Sampling Parameters"},
        {"MeshParam.Sample.Importance", "Importance Sampling Parameters"},
        {"MeshParam.Sample.Importance.Silhouette", "Silhouette Parameters"},
        {"MeshParam.DecalGrid.Multi_Resolution", "Multi-resolution Parameters"},
        {"MeshParam.DecalGrid.Perturb", "Random Transform Parameters"},
        {"AppParam.StampGrid.Filter", "Stamp Grid Filter Parameters"},
        {"MeshProp.Render_Color", "Color Info"},
        {"AppProp.StampGrid_Cntr", "Stamp Grid Container Info"},
        {"AIOProp", "Animation I/O Properties"},
        {"OIParam.Silhouette_Break", "Breaking Parameters"},
        {"OVParam", "Orvane Video Parameters"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Get(c.path), c.caption) << c.path;
        EXPECT_TRUE(f.Row(c.path).Is_Object) << c.path;
    }

    // None of the nine top-level descriptors is Expandable, while each of the nested ones checked
    // below is.
    for (const KxCClassDesc* top : {&Describe<KxCMeshParam>(), &Describe<KxCAppParam>(), &Describe<KxCMeshProp>(),
                                    &Describe<KxCAppProp>(), &Describe<KxCAnimeProp>(), &Describe<KxCIOProp>(),
                                    &Describe<KxCAIOProp>(), &Describe<KxCOIParam>(), &Describe<KxCOVParam>()})
        EXPECT_FALSE(top->Expandable) << top->Name;
    for (const KxCClassDesc* nested : {&Describe<KxCSampleParam>(), &Describe<KxCXFormParam>(),
                                       &Describe<KxCWndGCntrProp>(), &Describe<KxCOIBrkParam>()})
        EXPECT_TRUE(nested->Expandable) << nested->Name;
}

// Checks each row's Category, Read_Only and Hidden marks. Many leaf rows carry an empty category,
// and a row can be read-only and hidden at once, as Silhouette.Light is.
TEST(PropTable, CategoriesAndMarks)
{
    Fixture f;
    struct Case { const char* path; const char* category; bool ro, hidden; };
    const Case cases[] = {
        {"MeshParam.Sample", "Sample", false, false},
        {"MeshParam.DecalGrid", "Decal Grid", false, false},
        {"MeshParam.Sample.Importance", "Importance Map", false, false},
        {"MeshParam.Sample.Random.Cur_Ratio", "", true, false},
        {"MeshParam.Sample.Random.Density", "", false, false},
        {"MeshParam.Sample.Importance.Silhouette.Light", "", true, true},
        {"MeshParam.Decal.Number", "", true, false},
        {"MeshParam.Decal.Jitter_Range", "Jitter", false, false},
        {"MeshParam.Decal.Imptn_Range", "Size", false, false},
        {"MeshParam.DecalGrid.Multi_Resolution.Cur_Ratio", "", false, true},
        {"AppParam.StampGrid.Cur_Prob", "", false, true},
        {"AppParam.Fix_Rand", "Others", false, false},
        {"MeshProp.Name", "Mesh Info", true, false},
        {"MeshProp.Face_Number", "Mesh Info", true, false},
        {"MeshProp.Select_Mode", "Select Options", false, false},
        {"MeshProp.WindowGrid_Cntr", "Container - Window Grid", false, false},
        {"MeshProp.WindowGrid_Cntr.Boundary", "", false, true},
        {"MeshProp.WindowGrid_Cntr.Perturb", "", false, true},
        {"AppProp.App_Mode", "Information", true, false},
        {"AppProp.StampGrid_Cntr.Boundary", "", false, true},
        {"AppProp.StampGrid_Cntr.Perturb", "", false, false},
        {"AnimeProp.Inter_Frames", "Information", true, false},
        {"AIOProp.Gravity", "Mesh I/O Options", false, false},
        {"AIOProp.Inter_Frames", "Animation I/O options", false, false},
        {"OIParam.Difficulty", "Difficulty", false, false},
        {"OVParam.Stamp_Perturb", "Perturbation", false, false},
    };
    for (const Case& c : cases) {
        const KxCPropRow row = f.Row(c.path);
        EXPECT_EQ(row.Category, c.category) << c.path;
        EXPECT_EQ(row.Read_Only, c.ro) << c.path;
        EXPECT_EQ(row.Hidden, c.hidden) << c.path;
    }
}

// The prefix "MeshParam.Sample.Importance.S" picks out both the Silhouette and the Shading
// subtree.
TEST(PropTable, ListIsDepthFirstWithBasePropertiesFirst)
{
    Fixture f;
    std::vector<std::string> paths;
    for (const KxCPropRow& r : f.tree.List())
        if (r.Path.rfind("MeshParam.Sample.Importance.S", 0) == 0 || r.Path.rfind("AIOProp", 0) == 0)
            paths.push_back(r.Path);
    // Each object row comes directly before its own rows, and one subtree ends before the next
    // begins. Light and Enabled, which both subtrees share, precede each one's own rows, as the
    // test name says base properties come first.
    const std::vector<std::string> expected = {
        "MeshParam.Sample.Importance.Silhouette",
        "MeshParam.Sample.Importance.Silhouette.Light",
        "MeshParam.Sample.Importance.Silhouette.Enabled",
        "MeshParam.Sample.Importance.Silhouette.Margin",
        "MeshParam.Sample.Importance.Silhouette.Ratio",
        "MeshParam.Sample.Importance.Shading",
        "MeshParam.Sample.Importance.Shading.Light",
        "MeshParam.Sample.Importance.Shading.Enabled",
        "MeshParam.Sample.Importance.Shading.Dot_Range",
        "MeshParam.Sample.Importance.Shading.Dot_Value",
        "AIOProp",
        "AIOProp.Centerize",
        "AIOProp.Normalize",
        "AIOProp.Use_VBO",
        "AIOProp.Gravity",
        "AIOProp.Resolution",
        "AIOProp.Working_Edge",
        "AIOProp.Up_Axis",
        "AIOProp.Inter_Frames",
    };
    EXPECT_EQ(paths, expected);

    // An enum row carries its type name and its choices in declaration order; an object row
    // carries its class name.
    const KxCPropRow difficulty = f.Row("OIParam.Difficulty");
    EXPECT_EQ(difficulty.Type_Name, "KxEnumDifficulty");
    EXPECT_EQ(difficulty.Choices, (std::vector<std::string>{"Easy", "Medium", "Hard"}));
    EXPECT_EQ(f.Row("MeshParam.Decal").Type_Name, "KxCDecalParam");
}

TEST(PropTable, SetGoesThroughTheRealSetters)
{
    // Created before the fixture, so the setting is in place while the roots are constructed and
    // for every set that follows.
    const orvane_test::FixRand fix(true);
    Fixture f;
    // Density above the setter's bound is refused, so nothing changes before the valid 100 is set.
    EXPECT_FALSE(f.tree.Set("MeshParam.Sample.Random.Density", "150").Ok); // the setter's own bounds, 0 .. 100
    ASSERT_TRUE(f.tree.Set("MeshParam.Sample.Random.Density", "100").Ok);
    // With Density at 100, setting Vertex_Ratio to 0.2 is expected to show up in the read-only
    // Cur_Ratio, whose default is 0.1.
    ASSERT_TRUE(f.tree.Set("MeshParam.Sample.Random.Vertex_Ratio", "0.2").Ok);
    EXPECT_EQ(f.Get("MeshParam.Sample.Random.Cur_Ratio"), "0.2");

    // "hard" matches Hard regardless of case and applies that difficulty's preset, giving OIParam
    // a density of 70. The number 1 picks the second choice, Medium, which gives OVParam a density
    // of 60.
    ASSERT_TRUE(f.tree.Set("OIParam.Difficulty", "hard").Ok); // case-insensitive name, preset applied
    EXPECT_EQ(f.oi_param.Density(), 70);
    ASSERT_TRUE(f.tree.Set("OVParam.Difficulty", "1").Ok);    // by number
    EXPECT_EQ(f.ov_param.Density(), 60);

    // The result is read through a newly built KxCAppParam, so the test expects Fix_Rand to be
    // shared across instances rather than held per object. "FALSE" and "1" are both accepted
    // spellings of a boolean.
    ASSERT_TRUE(f.tree.Set("AppParam.Fix_Rand", "FALSE").Ok);
    EXPECT_FALSE(KxCAppParam().Fix_Rand());
    ASSERT_TRUE(f.tree.Set("AppParam.Fix_Rand", "1").Ok);
    EXPECT_TRUE(KxCAppParam().Fix_Rand());

    // The set reports success, yet the value still reads true.
    ASSERT_TRUE(f.tree.Set("MeshProp.WindowGrid_Cntr.Perturb", "false").Ok); // accepted, ignored
    EXPECT_EQ(f.Get("MeshProp.WindowGrid_Cntr.Perturb"), "true");
}

// Each case sets a value and reads it back. Surrounding spaces are allowed, doubles are shown at
// 15 significant digits, a colour given three channels gets alpha 255, an enum name matches in any
// case but is shown in its declared case, and the number 3 on Select_Mode shows Edge.
TEST(PropTable, ValuesRoundTripThroughText)
{
    Fixture f;
    struct Case { const char* path; const char* text; const char* shown; };
    const Case cases[] = {
        {"MeshParam.Decal.Radius_Ratio", "4.5", "4.5"},
        {"MeshParam.Decal.Texture_Scale", "0.30000000000000004", "0.3"}, // 15 significant digits
        {"MeshParam.Decal.Texture_Scale", " 1e-20 ", "1e-20"},
        {"MeshParam.Decal.Jitter_Range", "0.2, 0.9", "0.2,0.9"},
        {"MeshParam.Sample.Importance.Silhouette.Margin", "-3", "-3"},
        {"MeshProp.Render_Mode.Point_Size", "2.5", "2.5"},
        {"MeshProp.Render_Mode.VtxColor_Mode", "importance_smooth", "Importance_Smooth"},
        {"MeshProp.Render_Color.Alpha", "128", "128"},
        {"MeshProp.Render_Color.Line_Color", "1,2,3", "1,2,3,255"},
        {"MeshProp.Render_Color.Line_Color", "10,20,30,40", "10,20,30,40"},
        {"MeshProp.Select_Mode", "3", "Edge"},
    };
    for (const Case& c : cases) {
        const KxCPropResult r = f.tree.Set(c.path, c.text);
        ASSERT_TRUE(r.Ok) << c.path << " <- " << c.text << ": " << r.Error;
        EXPECT_EQ(f.Get(c.path), c.shown) << c.path;
    }
    // Besides the text, the underlying objects must hold the parsed values.
    EXPECT_DOUBLE_EQ(f.mesh_param.Decal().Jitter_Range().Maximum(), 0.9);
    EXPECT_EQ(f.mesh_prop.Render_Color().Line_Color(), (KxCColor{10, 20, 30, 40}));
}

// Each failing set must return one line of error that contains every listed phrase. It must also
// leave every listed value as it was, which is compared through a Values snapshot taken before the
// first case.
TEST(PropTable, SetErrorsNameTheProblemAndChangeNothing)
{
    Fixture f;
    struct Case { const char* path; const char* text; std::vector<std::string> mentions; };
    const std::vector<Case> cases = {
        {"MeshParam.Sample.Importance.Densty", "5", {"unknown property 'Densty'", "nearest: Density"}},
        {"MeshParm.Decal.Radius_Ratio", "5", {"unknown root 'MeshParm'", "nearest: MeshParam"}},
        {"MeshParam.Decal.Radius_Ratio.Minimum", "5", {"not an object"}},
        {"MeshParam.Sample.Importance.Density", "abc", {"bad value 'abc'", "int"}},
        {"MeshParam.Sample.Importance.Density", "12x", {"bad value"}},
        {"MeshParam.Sample.Importance.Density", "99999999999", {"bad value"}},
        {"MeshParam.Decal.Radius_Ratio", "nan", {"double"}},
        {"MeshParam.Decal.Radius_Ratio", "inf", {"double"}},
        {"MeshParam.Decal.Radius_Ratio", "", {"double"}},
        {"MeshParam.Decal.Jitter_Range", "0.1", {"min,max"}},
        {"MeshProp.Render_Color.Alpha", "-1", {"unsigned"}},
        {"MeshProp.Render_Color.Mesh_Color", "300,0,0", {"colour"}},
        {"OIParam.Difficulty", "Hardest", {"Easy, Medium, Hard"}},
        {"OIParam.Difficulty", "3", {"Easy, Medium, Hard"}},
        {"IOProp.Normalize", "yes", {"true, false"}},
        {"MeshParam.Sample.Random.Cur_Ratio", "0.5", {"read-only"}},
        {"MeshParam.Sample.Importance.Silhouette.Light", "0,0,1", {"read-only"}},
        {"MeshProp.Name", "x", {"read-only"}},
        {"MeshParam.Sample", "1", {"is an object"}},
        {"OIParam", "1", {"is an object"}},
    };
    // Values switches jitter off before both listings, so the before and after snapshots differ
    // only if a failed set changed something.
    const std::vector<std::string> before = f.Values();
    for (const Case& c : cases) {
        const KxCPropResult r = f.tree.Set(c.path, c.text);
        EXPECT_FALSE(r.Ok) << c.path << " <- " << c.text;
        // An error must stay on a single line, so a front end can show it as one message.
        EXPECT_EQ(r.Error.find('\n'), std::string::npos);
        // Each phrase only has to appear somewhere in the error; its order and the rest of the
        // wording are not checked.
        for (const std::string& m : c.mentions) EXPECT_NE(r.Error.find(m), std::string::npos) << r.Error;
    }
    EXPECT_EQ(f.Values(), before);
}

// "Radius_Rato" is one letter short of Radius_Ratio. The error lists at most three suggestions,
// nearest first, and names the object path in which the lookup failed.
TEST(PropTable, UnknownPathSuggestsAtMostThreeNearestNames)
{
    Fixture f;
    std::string value;
    // Jitter_Range and Imptn_Range tie at distance 9; the earlier-declared one wins.
    const KxCPropResult r = f.tree.Get("MeshParam.Decal.Radius_Rato", value);
    ASSERT_FALSE(r.Ok);
    // The error is compared whole, so its exact wording, quoting and order of suggestions are
    // fixed here.
    EXPECT_EQ(r.Error,
              "unknown property 'Radius_Rato' in 'MeshParam.Decal' (nearest: Radius_Ratio, Radius_Scale, Jitter_Range)");
}

// The generator is seeded before the first listing and read right after it. Had the listing drawn
// any numbers, Rand would no longer return the seed's first value; the second listing must then
// match the first row by row.
TEST(PropTable, ListingDrawsNoRandomNumbers)
{
    Fixture f;
    KxUtils::SRand(1024);
    const std::vector<KxCPropRow> first = f.tree.List();
    EXPECT_EQ(KxUtils::Rand(), 3382); // the first value of seed 1024
    const std::vector<KxCPropRow> again = f.tree.List();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].Value, first[i].Value) << first[i].Path;
}

// Adding a root under a name already in use rebinds that name. Reads then come from the new
// object, and the name still lists as exactly one row.
TEST(PropTable, AddRootRebindsAName)
{
    Fixture f;
    KxCMeshParam other;
    other.Decal().set_Radius_Ratio(2.5);
    f.tree.Add_Root("MeshParam", other);
    EXPECT_EQ(f.Get("MeshParam.Decal.Radius_Ratio"), "2.5");
    const std::vector<KxCPropRow> rows = f.tree.List();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const KxCPropRow& r) { return r.Path == "MeshParam"; }), 1);
}

// Every property the inspector shows has words of its own: a label without the code name's
// underscores and a sentence on what it does. A property added without them fails here.
TEST(PropTable, EveryShownPropertyHasALabelAndHelp)
{
    // The walk starts from the nine top-level descriptors, each named by its class, so a failure
    // message shows the full path under that name.
    const std::vector<const KxCClassDesc*> tops = {
        &Describe<KxCMeshParam>(), &Describe<KxCAppParam>(), &Describe<KxCMeshProp>(),
        &Describe<KxCAppProp>(),   &Describe<KxCAnimeProp>(), &Describe<KxCIOProp>(),
        &Describe<KxCAIOProp>(),   &Describe<KxCOIParam>(),   &Describe<KxCOVParam>()};
    // Pending holds each descriptor still to be walked, together with the path that leads to it;
    // popping from the back makes the walk depth-first.
    std::vector<std::pair<const KxCClassDesc*, std::string>> pending;
    for (const KxCClassDesc* desc : tops) pending.emplace_back(desc, desc->Name);
    int checked = 0;
    while (!pending.empty()) {
        const auto [desc, where] = pending.back();
        pending.pop_back();
        for (const KxCPropDesc& p : desc->Props) {
            // A hidden property is skipped together with everything below it, since its child is
            // never queued.
            if (p.Hidden) continue;
            const std::string path = where + "." + p.Name;
            EXPECT_FALSE(p.Help.empty()) << path;
            EXPECT_FALSE(p.Label.empty()) << path;
            // A label must contain no underscore, so a label copied straight from the code name
            // fails here.
            EXPECT_EQ(p.Label.find('_'), std::string::npos) << path << ": " << p.Label;
            ++checked;
            if (p.Child) pending.emplace_back(p.Child, path);
        }
    }
    // More than 100 shown properties must be checked, so a walk that reaches almost nothing cannot
    // pass.
    EXPECT_GT(checked, 100);
    // An inherited property may be worded for the class that inherits it.
    EXPECT_EQ(Describe<KxCBrkParam>().Find("Enabled")->Label, "Enabled");
    EXPECT_NE(Describe<KxCBrkParam>().Find("Enabled")->Help, Describe<KxCFilterParam>().Find("Enabled")->Help);
}
