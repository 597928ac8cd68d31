/*
 * Runs the orvane command-line program and the sampler_report tool as child processes and checks
 * their exit codes, printed lines, written files and pictures. The tests rely on a fixed set of
 * exit codes: 0 for success, 2 for argument errors found before anything is loaded, 3 for input
 * that cannot be read, and 1 for output that cannot be written or for a run that only partly
 * succeeds. Helpers build shell argument strings with single-quoted paths inside temporary
 * folders, while the support headers supply bundled models, broken files and animations. Pictures
 * are compared byte for byte with stored references or measured with OpenCV, and JSON reports are
 * parsed with nlohmann::json.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <nlohmann/json.hpp>
#include <OpenMesh/Core/IO/MeshIO.hh>

#include "bad_mesh_files.h"
#include "model_fixtures.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Runs the second executable under test the way Run_Cli runs orvane, so its tests read the same
// code and output fields.
Run_Result Run_Sampler_Report(const std::string& args)
{
    return Run_Program(ORVANE_SAMPLER_REPORT, args);
}

// With --resolution keep the counts are those of the file. They satisfy V - E + F = 2904 - 8706 +
// 5804 = 2, the value for a closed surface without holes, so no refinement or simplification has
// changed the mesh.
TEST(Cli, InfoDescribesTheBundledModel)
{
    const auto r = Run_Cli("info '" + Bundled_Model("cow.obj") + "' --resolution keep");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Vertices     : 2904"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Faces        : 5804"), std::string::npos);
    EXPECT_NE(r.out.find("Edges        : 8706"), std::string::npos);
    EXPECT_NE(r.out.find("Working mesh : as read"), std::string::npos);
    // Normalised (largest side 1) and resting on the ground.
    double size[3] = {0, 0, 0}, low[3] = {1, 1, 1};
    // A space in a scanf format matches any run of whitespace, including none, so "Box size : "
    // also matches a padded label such as "Box size     : ". The sscanf starts at the label's
    // position in the output.
    ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.find("Box size"), "Box size : %lf %lf %lf", &size[0], &size[1], &size[2]), 3);
    ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.find("Box min"), "Box min : %lf %lf %lf", &low[0], &low[1], &low[2]), 3);
    EXPECT_DOUBLE_EQ(std::max({size[0], size[1], size[2]}), 1.0);
    // Index 1 is y, the up axis, so a minimum of 0 there means the model rests on the ground
    // plane.
    EXPECT_DOUBLE_EQ(low[1], 0.0);
    EXPECT_NE(r.out.find("Load time"), std::string::npos);
}

// Each option maps to the working-mesh line it must produce. No option behaves like auto and
// reports its chosen relative edge of 0.0209. A smaller edge such as 0.01 only refines, a larger
// one such as 0.03 only simplifies, and 0.021, just above the automatic choice, leaves the mesh as
// read.
TEST(Cli, InfoReportsTheWorkingResolution)
{
    const struct {
        const char* option;
        const char* working;
    } cases[] = {
        {"", "Working mesh : refined and simplified from 2904 vertices, 5804 faces (relative edge 0.0209"},
        {"--resolution auto", "Working mesh : refined and simplified from 2904 vertices"},
        {"--resolution 0.01", "Working mesh : refined from 2904 vertices"},
        {"--resolution 0.03", "Working mesh : simplified from 2904 vertices"},
        {"--resolution 0.021", "Working mesh : as read"},
    };
    // An empty option leaves a trailing space in the command, which the shell ignores.
    for (const auto& c : cases) {
        const auto r = Run_Cli("info '" + Bundled_Model("cow.obj") + "' " + c.option);
        ASSERT_EQ(r.code, 0) << c.option << "\n" << r.out;
        EXPECT_NE(r.out.find(c.working), std::string::npos) << c.option << "\n" << r.out;
    }
}

// Parameterised over the rows that Bad_Files() returns. Each row carries the file's name, the
// reader's own message and the short reason that the refusal line quotes.
class CliBadModel : public ::testing::TestWithParam<BadFile> {};

// The file is made fresh in its own temporary folder, so each case sees only the broken model it
// names.
TEST_P(CliBadModel, InfoReportsTheReaderLineAndExitsThree)
{
    const BadFile& bad = GetParam();
    TempDir dir;
    Make_Bad_File(dir.path(), bad);
    const std::string file = (dir / bad.name).string();
    // By default the refusal is one line naming the file and what is wrong with it.
    const auto r = Run_Cli("info '" + file + "'");
    EXPECT_EQ(r.code, 3) << r.out;
    // EXPECT_EQ compares the whole output, so nothing other than this single line may be printed
    // without -v.
    const std::string last = "orvane info: cannot read model '" + file + "': " + bad.reason + "\n";
    EXPECT_EQ(r.out, last);
    // With -v the reader's own line comes before it.
    const auto v = Run_Cli("info -v '" + file + "'");
    EXPECT_EQ(v.code, 3) << v.out;
    EXPECT_NE(v.out.find(std::string("KxCIOManager::Read_Mesh : ") + bad.message), std::string::npos) << v.out;
    // This checks that the refusal is the last thing printed. std::min keeps substr in range: if
    // the output is shorter than the expected line, the start becomes 0 and the comparison fails,
    // where the unsigned subtraction would otherwise wrap and substr would throw.
    EXPECT_EQ(v.out.substr(v.out.size() - std::min(v.out.size(), last.size())), last) << v.out;
}

// gtest test names may hold only letters, digits and underscores, so the generator turns a file
// name such as "a.obj" into "a_obj".
INSTANTIATE_TEST_SUITE_P(Table, CliBadModel, ::testing::ValuesIn(Bad_Files()), [](const auto& info) {
    std::string n = info.param.name;
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// Returns the listing line that starts with path followed by a space, or "" when no such line
// exists. A missing row then makes every find on it return npos, so the expectation fails instead
// of crashing.
std::string Row(const std::string& listing, const std::string& path)
{
    // The leading newline and trailing space make the match exact. "MeshParam.Decal.Radius_Ratio"
    // cannot match inside "MeshParam.DecalGrid..." or at the end of a longer path. A path on the
    // listing's very first line is never found.
    const auto at = listing.find("\n" + path + " ");
    if (at == std::string::npos) return "";
    const auto end = listing.find('\n', at + 1);
    // When the row is the last line and has no newline, end is npos, so the length becomes huge
    // and substr clamps it to the rest of the text.
    return listing.substr(at + 1, end - at - 1);
}

// With no options the listing shows default values and per-row markers: read-only, hidden, the
// choices of an enum in braces and a group tag in brackets. Values are searched with spaces around
// them, so " 90 " cannot match 900 or 9.5.
TEST(Cli, ParamsListsDefaultsPresetsAndAssignments)
{
    const auto easy = Run_Cli("params");
    ASSERT_EQ(easy.code, 0) << easy.out;
    EXPECT_NE(Row(easy.out, "MeshParam.Sample.Importance.Density").find(" 90 "), std::string::npos);
    EXPECT_NE(Row(easy.out, "MeshParam.Sample.Random.Cur_Ratio").find("read-only"), std::string::npos);
    EXPECT_NE(Row(easy.out, "MeshParam.DecalGrid.Multi_Resolution.Cur_Ratio").find("hidden"), std::string::npos);
    EXPECT_NE(Row(easy.out, "AppProp.Orvane_Mode").find("{Develop|Orvane|Scene}"), std::string::npos);
    EXPECT_NE(Row(easy.out, "MeshParam.Decal.Radius_Ratio").find("[Size]"), std::string::npos);

    // The quilt switch is on without --classic, which the classic listing below turns off.
    EXPECT_NE(Row(easy.out, "AppParam.StampGrid.Quilt.Enabled").find(" true "), std::string::npos);

    // The hard preset changes its own defaults, and a --set on the same command shows its value in
    // the same listing.
    const auto hard = Run_Cli("params --difficulty hard --set MeshParam.Decal.Radius_Ratio=4.5");
    ASSERT_EQ(hard.code, 0) << hard.out;
    EXPECT_NE(Row(hard.out, "MeshParam.Sample.Importance.Density").find(" 70 "), std::string::npos);
    EXPECT_NE(Row(hard.out, "AppParam.StampGrid.Quilt.Outline_Share").find(" 0.65 "), std::string::npos);
    const auto classic = Run_Cli("params --difficulty hard --classic");
    ASSERT_EQ(classic.code, 0) << classic.out;
    EXPECT_NE(Row(classic.out, "MeshParam.DecalGrid.Breaker.Lnth_Ratio").find(" 0.15 "), std::string::npos);
    EXPECT_NE(Row(classic.out, "AppParam.StampGrid.Quilt.Enabled").find(" false "), std::string::npos);
    EXPECT_NE(Row(hard.out, "MeshParam.DecalGrid.Perturb.Move_Factor").find(" 0.001 "), std::string::npos);
    EXPECT_NE(Row(hard.out, "MeshParam.Decal.Radius_Ratio").find(" 4.5 "), std::string::npos);
    EXPECT_NE(Row(hard.out, "OIParam.Difficulty").find(" Hard "), std::string::npos);
}

// Each refusal exits 2 and prints a line prefixed "orvane params:". A misspelled property name
// gets the nearest existing name suggested, as Radius_Rato gets Radius_Ratio. Adjacent string
// literals in the first case join into one expected message.
TEST(Cli, ParamsRejectsUnknownPathsAndBadValues)
{
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"params --set MeshParam.Decal.Radius_Rato=3",
         "orvane params: --set 'MeshParam.Decal.Radius_Rato=3': unknown property 'Radius_Rato' in 'MeshParam.Decal' "
         "(nearest: Radius_Ratio"},
        {"params --set MeshParam.Sample.Importance.Density=lots",
         "orvane params: --set 'MeshParam.Sample.Importance.Density=lots': bad value 'lots'"},
        {"params --set MeshParam.Sample.Random.Cur_Ratio=1", "'MeshParam.Sample.Random.Cur_Ratio' is read-only"},
        {"params --set MeshParam.Decal", "orvane params: --set 'MeshParam.Decal': expected PATH=VALUE"},
        {"params --set", "orvane params: --set takes PATH=VALUE"},
        {"params --difficulty impossible", "orvane params: --difficulty takes easy, medium or hard"},
        {"params --difficulty", "orvane params: --difficulty takes easy, medium or hard"},
        {"params --sett x", "orvane params: unexpected argument '--sett'"}};
    // A find rather than an exact match, so the suggestion may list more names after the first
    // one.
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

// Difficulty is accepted in any letter case on input, and the listing always shows it capitalised,
// as "Hard", "Medium" or "Easy".
TEST(Cli, EnumValuesAreReadInAnyCase)
{
    const struct {
        const char* args;
        const char* difficulty;
    } cases[] = {{"params --difficulty HARD", " Hard "}, {"params --difficulty Medium", " Medium "},
                 {"params --difficulty easy", " Easy "}};
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        ASSERT_EQ(r.code, 0) << c.args << "\n" << r.out;
        EXPECT_NE(Row(r.out, "OIParam.Difficulty").find(c.difficulty), std::string::npos) << c.args;
    }
}

TEST(Cli, UsageErrorsExitTwo)
{
    const struct {
        const char* args;
        const char* message;
    } cases[] = {{"", "orvane: missing command\n"},
                 {"frobnicate", "orvane: unknown command 'frobnicate'"},
                 {"--bogus", "orvane: unexpected argument '--bogus'"},
                 {"info", "orvane info: missing MODEL"},
                 {"info a.obj b.obj", "orvane info: unexpected argument 'b.obj'"},
                 {"info --bogus", "orvane info: unexpected argument '--bogus'"},
                 {"info --version", "orvane info: unexpected argument '--version'"},
                 {"info a.obj --resolution 0", "orvane info: --resolution takes keep, auto or an edge length"},
                 {"info a.obj --resolution fine", "orvane info: --resolution takes keep, auto or an edge length"},
                 {"image a.obj --resolution 1.5", "orvane image: --resolution takes keep, auto or an edge length"}};
    // Each row prints its arguments and the output on failure, so a failing case can be told from
    // the rest of the table.
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

// For every command of both programs, the help must name the usage line and each listed entry at
// the start of a line indented by two spaces.
TEST(Cli, HelpDescribesEveryCommandAndOption)
{
    const struct {
        std::string program, command;
        std::vector<std::string> entries; // how lines of the help start, after two spaces
    } cases[] = {
        {ORVANE_CLI, "", {"-h,--help", "--version", "image", "video", "info", "params", "score"}},
        {ORVANE_CLI,
         "image",
         {"-h,--help", "MODEL", "-o OUT", "--size WxH", "--difficulty easy|medium|hard", "--mode orvane|develop|scene",
          "--camera FILE", "--light FILE", "--orbit YAW,PITCH", "--set PATH=VALUE", "--see-through", "--save-camera FILE",
          "--save-light FILE", "--score", "--json FILE"}},
        {ORVANE_CLI,
         "video",
         {"-h,--help", "INPUT", "-o OUT", "--inter-frames N", "--frames A:B", "--loop", "--no-scene", "--movie FILE",
          "--fps N", "--size WxH", "--difficulty easy|medium|hard", "--mode orvane|develop|scene", "--camera FILE",
          "--light FILE", "--set PATH=VALUE", "--save-camera FILE", "--save-light FILE", "--score", "--json FILE"}},
        {ORVANE_CLI, "info", {"-h,--help", "MODEL"}},
        {ORVANE_CLI, "params", {"-h,--help", "--difficulty easy|medium|hard", "--set PATH=VALUE"}},
        {ORVANE_CLI, "score", {"-h,--help", "PICTURE", "MASK", "--json FILE"}},
        {ORVANE_SAMPLER_REPORT, "", {"-h,--help", "--importance", "--size", "--out DIR"}},
    };
    for (const auto& c : cases) {
        // Builds the usage prefix from the executable's file name, so a program at ".../orvane"
        // with the command "image" gives "Usage: orvane image".
        const std::string usage = "Usage: " + fs::path(c.program).filename().string() + (c.command.empty() ? "" : " " + c.command);
        // Both spellings of the help flag must behave the same way.
        for (const char* flag : {"--help", "-h"}) {
            const auto r = Run_Program(c.program, c.command + " " + flag, "2>/dev/null"); // on stdout
            EXPECT_EQ(r.code, 0) << usage << " " << flag;
            EXPECT_NE(r.out.find(usage), std::string::npos) << r.out;
            for (const std::string& entry : c.entries)
                EXPECT_NE(r.out.find("\n  " + entry), std::string::npos) << usage << ": " << entry << "\n" << r.out;
        }
    }
}

// The version goes to standard output and ends with exactly one newline.
TEST(Cli, VersionOnStdoutAndBareUsageOnStderr)
{
    const auto version = Run_Program(ORVANE_CLI, "--version", "2>/dev/null");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("orvane ") + ORVANE_VERSION + "\n");
    // The order of the redirections matters. "2>&1" first points standard error at the captured
    // stream, then ">/dev/null" drops standard output, so only what the program prints on standard
    // error is read. A bare call must print its usage there and exit 2.
    const auto bare = Run_Program(ORVANE_CLI, "", "2>&1 >/dev/null");
    EXPECT_EQ(bare.code, 2);
    EXPECT_NE(bare.out.find("Usage: orvane"), std::string::npos) << bare.out;
}

// A model whose name starts with a dash is read only after "--". Without it, the name is taken as
// an unknown option.
TEST(Cli, DoubleDashEndsTheOptions)
{
    TempDir dir;
    // The copy lets the test control the file name; running from inside the folder lets the name
    // be given without a path prefix that would hide the dash.
    fs::copy_file(Bundled_Model("cow.obj"), dir / "-x.obj");
    const std::string in_dir = "cd '" + dir.path().string() + "' && '" + ORVANE_CLI + "' ";
    const auto taken = Run_Shell(in_dir + "info -- -x.obj 2>&1");
    EXPECT_EQ(taken.code, 0) << taken.out;
    EXPECT_NE(taken.out.find("Model        : -x.obj\nVertices"), std::string::npos) << taken.out;
    // The same name without "--" is refused as an argument (exit 2) rather than tried as a file.
    const auto refused = Run_Shell(in_dir + "info -x.obj 2>&1");
    EXPECT_EQ(refused.code, 2) << refused.out;
    EXPECT_NE(refused.out.find("orvane info: unexpected argument '-x.obj'"), std::string::npos) << refused.out;
}

/// The last non-empty line of text.
std::string Last_Line(const std::string& text)
{
    // Trailing newlines are skipped first. For "a\nb\n\n", end is 2 (the 'b'), the newline before
    // it is at 1, and the result is "b". Text that is empty or only newlines gives "".
    std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t start = text.rfind('\n', end);
    // When no newline precedes the last line, the start is 0 and the whole text up to end is
    // returned.
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The last line of the report gives four figures: points placed, points expected, mean
// nearest-neighbour distance relative to its ideal, and the smallest relative distance. The tool
// also writes two pictures into the --out folder.
TEST(Cli, SamplerReportRatesTheQuasiSampler)
{
    TempDir dir;
    const fs::path out = dir / "report" / "pictures"; // created with its parent
    const auto r = Run_Sampler_Report("--size 256 --out '" + out.string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    // These must be set before the sscanf, since a failed parse leaves them unchanged.
    unsigned long points = 0;
    double expected = 0, mean_rel = 0, min_rel = 0;
    const std::string last = Last_Line(r.out);
    ASSERT_EQ(std::sscanf(last.c_str(), "points=%lu expected=%lf mean_nn_rel=%lf min_rel=%lf", &points, &expected,
                          &mean_rel, &min_rel),
              4)
        << last;
    // rfind with a start of 0 only tests the start of the string, so this holds only if "points="
    // opens the line.
    EXPECT_EQ(last.rfind("points=", 0), 0u);
    EXPECT_DOUBLE_EQ(expected, 2550);
    // The tolerance is 3% of 2550, which is 76.5 points either way.
    EXPECT_NEAR(static_cast<double>(points), expected, 0.03 * expected);
    EXPECT_GE(mean_rel, 0.75);
    EXPECT_LE(mean_rel, 1.05);
    EXPECT_GT(min_rel, 0.3);
    EXPECT_LE(min_rel, mean_rel);
    EXPECT_NE(r.out.find("Ramp importance 0 ... 25500"), std::string::npos) << r.out;
    // Each picture must exist and hold more than 100 bytes. file_size throws on a missing file, so
    // it is only called after the existence check.
    for (const char* name : {"points.png", "spectrum.png"}) {
        EXPECT_TRUE(fs::exists(out / name)) << name;
        if (fs::exists(out / name)) {
            EXPECT_GT(fs::file_size(out / name), 100u) << name;
        }
    }

    // Another importance: about a tenth of it, in the last line too.
    const auto low = Run_Sampler_Report("--importance 5000 --size 128 --out '" + (dir / "low").string() + "'");
    ASSERT_EQ(low.code, 0) << low.out;
    // Only the first two fields are needed from the second run's summary.
    ASSERT_EQ(std::sscanf(Last_Line(low.out).c_str(), "points=%lu expected=%lf", &points, &expected), 2);
    EXPECT_DOUBLE_EQ(expected, 500);
    // The tolerance here is 5% of 500.
    EXPECT_NEAR(static_cast<double>(points), 500, 25);
}

// Missing, malformed, zero, negative or oversized values, an empty output folder, unknown flags
// and stray arguments are all refused with exit 2 and a "sampler_report:" message.
TEST(Cli, SamplerReportRejectsBadArguments)
{
    const char* cases[] = {"--importance", "--importance abc", "--importance 0", "--importance -5",
                           "--importance 300000", "--size 8", "--size 12x", "--out", "--out ''", "--bogus",
                           "extra"};
    for (const char* args : cases) {
        const auto r = Run_Sampler_Report(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("sampler_report:"), std::string::npos) << args << "\n" << r.out;
    }
}

// A regular file standing where a parent folder should be makes the folder creation fail. This
// counts as an output failure, exit 1, not an argument error.
TEST(Cli, SamplerReportCannotWriteItsPictures)
{
    TempDir dir;
    Write_File(dir / "file", "not a folder");
    const auto r = Run_Sampler_Report("--size 64 --out '" + (dir / "file" / "sub").string() + "'");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("sampler_report: cannot create folder"), std::string::npos) << r.out;
}

// --- orvane image -------------------------------------------------------------

std::string Animation(const std::string& name) { return std::string(ORVANE_SOURCE_DIR) + "/data/animations/" + name; }

/// Runs orvane with args, keeping its standard error apart in err.
Run_Result Run_Cli_Apart(const std::string& args, const fs::path& err)
{
    // With standard error sent to the file, what comes back in out is only standard output, which
    // lets the tests check each stream separately.
    return Run_Program(ORVANE_CLI, args, "2>'" + err.string() + "'");
}


// The command used by most image tests: the bundled cow at 320x240 written to out, with extra
// options appended at the end.
std::string Image_Args(const fs::path& out, const std::string& extra = "")
{
    return "image '" + Bundled_Model("cow.obj") + "' --size 320x240 -o '" + out.string() + "' " + extra;
}

// A verbose medium-difficulty run must print its timing sections in this order and then the
// "Wrote" line, and leave exactly one EPS file sized to the picture.
TEST(Cli, ImageWritesTheComposedPictureAndItsTimings)
{
    TempDir dir;
    const auto r = Run_Cli(Image_Args(dir / "cow.eps", "--difficulty medium -v"));
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* label : {"Create orvane image Timing", "Sample Timing", "Parameterize Timing", "Analyze Timing",
                              "Stamp Timing", "Wrote "}) {
        // Each search starts where the previous label was found, so a label printed out of order
        // is not found.
        at = r.out.find(label, at);
        ASSERT_NE(at, std::string::npos) << label << "\n" << r.out;
    }
    const std::string eps = Read_File(dir / "cow.eps");
    EXPECT_EQ(eps.rfind("%!PS-Adobe", 0), 0u);
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 320 240"), std::string::npos);
    // Counting the folder's entries shows that no temporary or extra file was left beside the
    // picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// --classic draws the first version's picture byte for byte: the reference was written by the
// program before quilted pictures existed.
TEST(Cli, ClassicMakesTheFirstVersionsPicture)
{
    TempDir dir;
    const auto r = Run_Cli(Image_Args(dir / "cow.png", "--difficulty medium --classic"));
    ASSERT_EQ(r.code, 0) << r.out;
    // The output is compared byte for byte with the stored reference. EXPECT_TRUE rather than
    // EXPECT_EQ keeps a failure from printing the contents of both PNG files.
    EXPECT_TRUE(Read_File(dir / "cow.png") == Read_File(fs::path(ORVANE_TEST_DATA) / "cow_classic_medium_320x240.png"))
        << "the classic picture changed";
}

// The same seed must give identical bytes, and another seed must give a different picture.
// --best-of 3 starting at seed 5 tries seeds 5, 6 and 7, scores each one and keeps one of them,
// and the kept seed alone must reproduce the kept picture.
TEST(Cli, ASeedMakesAnotherRepeatablePictureAndBestOfKeepsOneOfItsVariants)
{
    TempDir dir;
    for (const char* name : {"a.png", "b.png"}) ASSERT_EQ(Run_Cli(Image_Args(dir / name, "--seed 5")).code, 0);
    ASSERT_EQ(Run_Cli(Image_Args(dir / "c.png", "--seed 6")).code, 0);
    EXPECT_TRUE(Read_File(dir / "a.png") == Read_File(dir / "b.png"));
    EXPECT_FALSE(Read_File(dir / "a.png") == Read_File(dir / "c.png"));

    const auto best = Run_Cli(Image_Args(dir / "best.png", "--seed 5 --best-of 3"));
    ASSERT_EQ(best.code, 0) << best.out;
    for (const char* line : {"Seed 5: score", "Seed 6: score", "Seed 7: score", "Kept seed "})
        EXPECT_NE(best.out.find(line), std::string::npos) << line << "\n" << best.out;
    // The offset of 10 is the length of "Kept seed ". Taking a single character works because the
    // kept seed is one of 5, 6 or 7.
    const std::string kept = best.out.substr(best.out.find("Kept seed ") + 10, 1);
    ASSERT_EQ(Run_Cli(Image_Args(dir / "again.png", "--seed " + kept)).code, 0);
    EXPECT_TRUE(Read_File(dir / "best.png") == Read_File(dir / "again.png")) << "kept seed " << kept;
    // A best-of count of 0 and a negative seed are both argument errors.
    EXPECT_EQ(Run_Cli(Image_Args(dir / "x.png", "--best-of 0")).code, 2);
    EXPECT_EQ(Run_Cli(Image_Args(dir / "x.png", "--seed -1")).code, 2);
}

// Without -v, an image run prints only its "Wrote" line. A video run prints one summary line on
// standard output, and its standard error holds no "Class::Method" diagnostic and no timing.
TEST(Cli, ADefaultRunPrintsItsSummaryAndNoDiagnostic)
{
    TempDir dir;
    const auto image = Run_Cli(Image_Args(dir / "cow.png"));
    ASSERT_EQ(image.code, 0) << image.out;
    // The whole output is compared, so any further line breaks the test.
    EXPECT_EQ(image.out, "Wrote " + (dir / "cow.png").string() + "\n");
    // --frames 0:1 includes both ends, which is why the summary counts 2 of 2.
    const auto video = Run_Cli_Apart("video '" + Animation("cactus.ov") + "' --frames 0:1 --size 320x240 --no-scene -o '" +
                                         (dir / "c.png").string() + "'",
                                     dir / "err.txt");
    ASSERT_EQ(video.code, 0) << video.out;
    EXPECT_EQ(video.out.rfind("Frames written: 2 of 2, failed: none; ", 0), 0u) << video.out;
    // Exactly one newline means the summary is the only line on standard output.
    EXPECT_EQ(std::count(video.out.begin(), video.out.end(), '\n'), 1) << video.out;
    const std::string err = Read_File(dir / "err.txt");
    // "::" catches the "Class::Method:" prefix that the program's diagnostics carry elsewhere in
    // these tests.
    EXPECT_EQ(err.find("::"), std::string::npos) << err;
    EXPECT_EQ(err.find("Timing"), std::string::npos) << err;
    const auto verbose = Run_Cli_Apart("video -v '" + Animation("cactus.ov") + "' --frames 0:1 --size 320x240 --no-scene -o '" +
                                           (dir / "c.png").string() + "'",
                                       dir / "err.txt");
    EXPECT_NE(verbose.out.find("Create orvane frame Timing"), std::string::npos) << verbose.out;
}

// Three scene-mode pictures of the cow are taken: from the default front, from a camera file
// looking along x, and after a 90 degree orbit. The two side views must be much narrower, and the
// camera-file run is written as a bitmap in place of the EPS it was asked for.
TEST(Cli, ImageOptionsReachTheView)
{
    TempDir dir;
    // A camera file and an orbit change the view; the scene mode writes the shaded model as a
    // bitmap and says so.
    {
        // The inner block closes the stream, so the view file is flushed to disk before the
        // program reads it.
        std::ofstream view(dir / "side.view");
        view << "orvane-view 1\neye 2.5 0.4 0\ncenter 0 0.4 0\nup 0 1 0\nrotation 1 0 0 0\n"
                "translation 0 0 0\nzoom 1\n";
    }
    // The eye in side.view sits at x = 2.5 and looks at a centre 0.4 up, at the same height, so it
    // sees the model from the side.
    const auto front = Run_Cli(Image_Args(dir / "front.png", "--mode scene"));
    const auto side = Run_Cli(Image_Args(dir / "side.eps", "--mode scene --camera '" + (dir / "side.view").string() + "'"));
    const auto orbit = Run_Cli(Image_Args(dir / "orbit.png", "--mode scene --orbit 90,0"));
    ASSERT_EQ(front.code, 0) << front.out;
    ASSERT_EQ(side.code, 0) << side.out;
    ASSERT_EQ(orbit.code, 0) << orbit.out;
    // In scene mode the output name keeps its stem but gets a .bmp extension, and the printed line
    // names the file actually written.
    EXPECT_NE(side.out.find("Wrote " + (dir / "side.bmp").string()), std::string::npos) << side.out;
    EXPECT_FALSE(fs::exists(dir / "side.eps"));
    EXPECT_EQ(front.out.find("Timing"), std::string::npos) << "the scene mode generates nothing";
    // The cow is long from the front's view and short seen from its side.
    auto width = [](const fs::path& file) {
        const cv::Mat grey = cv::imread(file.string(), cv::IMREAD_GRAYSCALE);
        cv::Mat ink = grey < 250;
        return cv::boundingRect(ink).width;
    };
    // Both side views must be less than half the front view's width.
    EXPECT_GT(width(dir / "front.png"), 2 * width(dir / "orbit.png"));
    EXPECT_GT(width(dir / "front.png"), 2 * width(dir / "side.bmp"));

    // A display property set on the loaded model shows in the working view: the mask's red frame.
    const auto develop = Run_Cli(Image_Args(dir / "dev.png", "--mode develop --set MeshProp.Sample_Mask.Rectangle=true"));
    ASSERT_EQ(develop.code, 0) << develop.out;
    cv::Mat red;
    // imread gives BGR order, so this keeps pixels with blue and green at most 60 and red at least
    // 200, and more than 50 of them must show the mask's frame.
    cv::inRange(cv::imread((dir / "dev.png").string()), cv::Scalar(0, 0, 200), cv::Scalar(60, 60, 255), red);
    EXPECT_GT(cv::countNonZero(red), 50);
}

// Every case must exit 2, and the folder must stay empty afterwards, which shows that no output
// was created before the arguments were checked. 4294967936 is 2^32 + 640, so a width read into 32
// bits would wrap to 640. 8192x8192 is 67108864 pixels, above the 33554432 limit, although each
// side is within 2 .. 8192.
TEST(Cli, ImageRejectsBadArgumentsBeforeLoading)
{
    TempDir dir;
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"image", "missing MODEL"},
        {Image_Args(dir / "a.eps", "--size 320"), "--size takes WxH"},
        {Image_Args(dir / "a.eps", "--size 1x240"), "--size takes WxH"},
        {Image_Args(dir / "a.eps", "--mode photo"), "--mode takes orvane, develop or scene"},
        {Image_Args(dir / "a.eps", "--difficulty extreme"), "--difficulty takes easy, medium or hard"},
        {Image_Args(dir / "a.eps", "--orbit 10"), "--orbit takes YAW,PITCH"},
        {Image_Args(dir / "a.eps", "--orbit 0,90"), "--orbit takes YAW,PITCH"},
        {Image_Args(dir / "a.jpg"), "must end in .eps, .svg, .pdf, .png or .bmp"},
        {Image_Args(dir / "a.eps", "--set MeshParam.Sample.Importance.Densty=80"),
         "--set 'MeshParam.Sample.Importance.Densty=80': unknown property 'Densty' in 'MeshParam.Sample.Importance' "
         "(nearest: Density"},
        {Image_Args(dir / "a.eps", "--set AppProp.See_Through=maybe"),
         "--set 'AppProp.See_Through=maybe': bad value 'maybe'"},
        {Image_Args(dir / "a.eps", "--camera"), "--camera takes a view file"},
        {Image_Args(dir / "a.eps", "--bogus"), "unexpected argument '--bogus'"},
        {Image_Args(dir / "a.eps", "--size"), "orvane image: --size takes WxH"},
        {Image_Args(dir / "a.eps", "--mode"), "orvane image: --mode takes orvane, develop or scene"},
        {Image_Args(dir / "a.eps", "--see-through=maybe"), "--see-through"},
        {"image --bogus", "orvane image: unexpected argument '--bogus'"}, // before the missing model
        // Sizes and counts beyond what a run can hold are refused with the bounds.
        {Image_Args(dir / "a.eps", "--size 8192x8192"), "--size takes WxH, 2 .. 8192 each, at most 33554432 pixels"},
        {Image_Args(dir / "a.eps", "--size 4294967936x480"), "--size takes WxH"}, // no wrap to 640
        {Image_Args(dir / "a.eps", "--set OIParam.Density=2147483647"), "expected a number of type int, 1 .. 10000"},
        {Image_Args(dir / "a.eps", "--set OIParam.Density=0"), "expected a number of type int, 1 .. 10000"},
        {Image_Args(dir / "a.eps", "--set MeshParam.DecalGrid.Multi_Resolution.Layer=2147483647"), "1 .. 12"},
        {Image_Args(dir / "a.eps", "--set MeshParam.DecalGrid.Multi_Resolution.Layer=-1"), "1 .. 12"},
        {Image_Args(dir / "a.eps", "--set MeshParam.DecalGrid.Multi_Resolution.Base_Ratio=1e308"), "0.01 .. 1"},
        {Image_Args(dir / "a.eps", "--set MeshParam.Decal.Jitter_Range=0,5"), "each end 0 .. 1"},
        {Image_Args(dir / "a.eps", "--set OVParam.Density=0"), "at least 1"},
    };
    // Each case's arguments and output are printed on failure, so the failing row can be found.
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    // Any picture or view file written by a refused run would make the folder non-empty.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A missing model, camera file or light file gives exit 3. An output path under a regular file
// gives exit 1, with a line naming the path.
TEST(Cli, ImageReportsUnreadableInputAndUnwritableOutput)
{
    TempDir dir;
    Write_File(dir / "plain", "not a folder");
    // -v is given so the reader's own failure line is printed and can be checked.
    const auto model = Run_Cli("image -v '" + (dir / "none.obj").string() + "' -o '" + (dir / "a.png").string() + "'");
    EXPECT_EQ(model.code, 3) << model.out;
    EXPECT_NE(model.out.find("Form1::Read_Model: Read mesh obj file failed"), std::string::npos) << model.out;
    const auto camera = Run_Cli(Image_Args(dir / "a.png", "--camera '" + (dir / "none.view").string() + "'"));
    EXPECT_EQ(camera.code, 3) << camera.out;
    EXPECT_NE(camera.out.find("cannot read view file '" + (dir / "none.view").string() + "': no such file"),
              std::string::npos)
        << camera.out;
    const auto light = Run_Cli(Image_Args(dir / "a.png", "--light '" + (dir / "none.view").string() + "'"));
    EXPECT_EQ(light.code, 3) << light.out;
    // "plain" is a file, so a picture cannot be written beneath it.
    const auto out = Run_Cli(Image_Args(dir / "plain" / "a.png"));
    EXPECT_EQ(out.code, 1) << out.out;
    EXPECT_NE(out.out.find("the picture was not saved: cannot write '" + (dir / "plain" / "a.png").string() + "'"),
              std::string::npos)
        << out.out;
    // Only "plain" remains, so none of the failed runs left a partial file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A view file named after the model and lying beside it is read along with it. A zoom of 0 makes
// it unusable: the run names the file, ignores it and still writes the picture with exit 0.
TEST(Cli, ABrokenViewBesideTheModelIsNamedAndNotUsed)
{
    TempDir dir;
    fs::copy_file(std::string(ORVANE_SOURCE_DIR) + "/data/models/cow.obj", dir / "cow.obj");
    // Every field is valid except the zoom of 0, so the zoom is the only thing the warning can
    // name.
    Write_File(dir / "cow.view", "orvane-view 1\neye 0 0 1\ncenter 0 0 0\nup 0 1 0\nrotation 1 0 0 0\n"
                                 "translation 0 0 0\nzoom 0\n");
    const auto r = Run_Cli("image '" + (dir / "cow.obj").string() + "' --size 64x48 -o '" + (dir / "a.png").string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    // The message gives the view file's full path and the reason it was rejected.
    EXPECT_NE(r.out.find((dir / "cow.view").string() + ": not used: the zoom is not above 0"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "a.png"));
}

// --- orvane video ---------------------------------------------------------------

/// One keyframe per centre: the same ball of radius 0.5, moved.
std::vector<std::string> Ball_Keys(const fs::path& dir, const std::vector<OpenMesh::Vec3d>& centres)
{
    // Files are named ball_0.obj, ball_1.obj and so on, in the order of the centres.
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        KxMesh::KxCMesh ball;
        Make_Sphere(ball, 0.5, 3, centres[i]);
        paths.push_back((dir / ("ball_" + std::to_string(i) + ".obj")).string());
        // A failed write is reported without stopping, so the paths are still returned and later
        // steps fail on the missing file.
        EXPECT_TRUE(OpenMesh::IO::write_mesh(ball, paths.back()));
    }
    return paths;
}

// Frames 0:2 give three frames. Each gets a picture and a scene bitmap, and also a movie when
// ffmpeg and ffprobe are on the path. The folder must hold exactly those files.
TEST(Cli, VideoRecordsEveryFrameItsSceneAndTheMovie)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    // The movie part is only tested where both tools exist; without them the expected file set
    // leaves the movie out.
    const bool movie = Has_Program("ffmpeg") && Has_Program("ffprobe");
    const auto r = Run_Cli_Apart("video -v '" + Animation("cactus.ov") + "' --frames 0:2 --size 320x240 -o '" +
                                     (dir / "out" / "c.png").string() + "'" +
                                     (movie ? " --movie '" + (dir / "out" / "c.mp4").string() + "'" : ""),
                                 dir / "err.txt");
    const std::string err = Read_File(dir / "err.txt");
    ASSERT_EQ(r.code, 0) << r.out << err;
    std::size_t at = 0;
    for (const char* line : {"Create orvane frame Timing", "Stamp Timing", "Create orvane frame Timing",
                             "Create orvane frame Timing", "Frames written: 3 of 3, failed: none; frame time mean ",
                             "; splats carried over from the previous frame "}) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
    // The progress bar on standard error must reach frame 3 of 3, with a rate to one decimal, 0
    // seconds left, a bar of '#' and 100%.
    const std::regex bar("Frame 3/3 +[0-9]+\\.[0-9] frames/s +0 s left \\[#+\\] 100%");
    EXPECT_TRUE(std::regex_search(err, bar)) << err;
    // Frame numbers are zero-padded to three digits, and scene bitmaps take the picture's stem
    // with a "scn_" prefix.
    std::set<std::string> files{"c_000.png", "c_001.png", "c_002.png", "scn_c_000.bmp", "scn_c_001.bmp", "scn_c_002.bmp"};
    if (movie) {
        files.insert("c.mp4");
        // The movie must hold three frames at the picture size, and the summary reports the
        // default rate of 12 frames a second.
        EXPECT_EQ(Movie_Frames(dir / "out" / "c.mp4"), "3 320x240");
        EXPECT_NE(r.out.find("; wrote " + (dir / "out" / "c.mp4").string() + " (3 frames at 12 frames/s)\n"),
                  std::string::npos) << r.out;
    }
    EXPECT_EQ(Entries(dir / "out"), files);
}

// With --score, each frame gets a printed score and the run ends with the mean. The JSON holds one
// entry per frame, the mean and the worst values.
TEST(Cli, VideoScoresEveryFrameAndTheirMean)
{
    TempDir dir;
    const auto r = Run_Cli("video '" + Animation("cactus.ov") + "' --frames 0:1 --size 320x240 --no-scene --score -o '" +
                           (dir / "c.png").string() + "' --json '" + (dir / "c.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"Frame 0: score ", "Frame 1: score ", "Camouflage meter, mean of 2 frames: score "}) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
    // The report is read after the run, so it must have been completely written by the time the
    // program exits.
    const nlohmann::json j = nlohmann::json::parse(Read_File(dir / "c.json"));
    EXPECT_EQ(j["frames"].size(), 2u);
    EXPECT_TRUE(j["mean"]["z"].is_number());
    // The change measures compare each frame with the one before it, so the first frame has none.
    EXPECT_TRUE(j["frames"][0]["change"].is_null()) << "the first frame has nothing to change from";
    EXPECT_TRUE(j["frames"][1]["change"]["flicker"].is_number());
    for (const char* key : {"motion", "flicker", "coverage_swing"}) EXPECT_TRUE(j["mean"][key].is_number()) << key;
    EXPECT_TRUE(j["worst"]["flicker"].is_number());
    EXPECT_NE(r.out.find("Frame 1: score "), std::string::npos);
    EXPECT_NE(r.out.find(", flicker "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; motion "), std::string::npos) << r.out;
}

// Quilted frames keep their background from one frame to the next, so only a little of it
// changes, the ink's coverage barely moves, and the motion tells the object apart.
TEST(Cli, QuiltedFramesHoldTheirBackgroundStillAndMoveTheObject)
{
    // Frames 10 to 16 give seven frames, and the worst flicker, the worst coverage swing and the
    // mean motion across them must stay within the given bounds.
    TempDir dir;
    const auto r = Run_Cli("video '" + Animation("cactus.ov") + "' --frames 10:16 --size 320x240 --no-scene -o '" +
                           (dir / "c.png").string() + "' --json '" + (dir / "c.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(Read_File(dir / "c.json"));
    // Below 0.15 worst flicker means only a small part of the background changes between any two
    // frames.
    EXPECT_LT(j["worst"]["flicker"].get<double>(), 0.15);
    EXPECT_LT(j["worst"]["coverage_swing"].get<double>(), 0.05);
    EXPECT_GT(j["mean"]["motion"].get<double>(), 0.8);
}

// --classic makes the first version's frames byte for byte: the references were written by the
// program before quilted frames existed.
TEST(Cli, ClassicVideoMakesTheFirstVersionsFrames)
{
    // Each of the three frames must match its stored reference byte for byte.
    TempDir dir;
    const auto r = Run_Cli("video '" + Animation("cactus.ov") + "' --frames 0:2 --size 160x120 --no-scene --classic -o '" +
                           (dir / "c.png").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    // Frame names use the same three-digit numbering as the references.
    for (const char* frame : {"000", "001", "002"})
        EXPECT_TRUE(Read_File(dir / ("c_" + std::string(frame) + ".png")) ==
                    Read_File(fs::path(ORVANE_TEST_DATA) / ("cactus_classic_160x120_" + std::string(frame) + ".png")))
            << "frame " << frame << " changed";
}

// The inputs are four keyframes: a ball at the origin, the cow, a ball at x = 60 and a ball at the
// origin again. The cow's vertex and face counts differ from the balls', so it is dropped. Of the
// remaining three frames, the far one fails, and the run ends with exit 1 after writing the other
// two.
TEST(Cli, VideoGoesOnPastBadKeyframesAndFailedFrames)
{
    // The second file is another model (skipped), the third leaves the view (its frame fails).
    TempDir dir;
    // All three balls are the same mesh, so only their positions differ.
    std::vector<std::string> keys = Ball_Keys(dir.path(), {{0, 0, 0}, {60, 0, 0}, {0, 0, 0}});
    // The cow goes in second, between the first and second ball.
    keys.insert(keys.begin() + 1, Bundled_Model("cow.obj"));
    std::string inputs;
    for (const auto& k : keys) inputs += "'" + k + "' ";
    const auto r = Run_Cli_Apart("video -v " + inputs + "--size 320x240 --no-scene -o '" + (dir / "v.png").string() + "'",
                                 dir / "err.txt");
    const std::string err = Read_File(dir / "err.txt");
    // Exit 1 marks a run that went on past failures rather than a refused input.
    EXPECT_EQ(r.code, 1) << r.out << err;
    EXPECT_NE(err.find("KxCAppMesh::Read_Animation: Invalid size of vertex/face"), std::string::npos) << err;
    EXPECT_NE(err.find("Form1::OrvVideo_Create: OrvVideo_Sample failed"), std::string::npos) << err;
    EXPECT_NE(r.out.find("Frames written: 2 of 3, failed: 1;"), std::string::npos) << r.out;
    EXPECT_NE(err.find("Skipped keyframes: " + Bundled_Model("cow.obj") + "\n"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(dir / "v_000.png") && fs::exists(dir / "v_002.png"));
    // Output numbers follow the frame index, so the gap at 001 shows which frame failed.
    // --no-scene means no scene bitmap is written.
    EXPECT_FALSE(fs::exists(dir / "v_001.png"));
    EXPECT_FALSE(fs::exists(dir / "scn_v_000.bmp"));
}

// PATH is narrowed to a folder that either lacks ffmpeg or holds a fake one that reads its input
// and exits 1. A missing encoder is found before any frame is written, while a failing one leaves
// the frames in place. Both exit 1.
TEST(Cli, AMissingOrFailingEncoderIsAClearErrorAndTheFramesStay)
{
    // The frames field tells whether the frame pictures must remain after the failure.
    const struct { const char* encoder; const char* message; bool frames; } cases[] = {
        {nullptr, "orvane video: cannot make the movie: encoder not found", false},
        {"/bin/cat > /dev/null\nexit 1", "orvane video: the movie was not written: encoder failed (exit status 1)", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directory(dir / "bin");
        // The script swallows whatever is piped to it and then exits 1, standing in for an encoder
        // that fails.
        if (c.encoder) Write_Script(dir / "bin" / "ffmpeg", c.encoder);
        fs::create_directory(dir / "out");
        // The program is called by its own path, so the narrowed PATH only changes where the
        // encoder is looked up.
        const auto r = Run_Shell("PATH='" + (dir / "bin").string() + "' '" + ORVANE_CLI + "' video '" +
                                 Animation("cactus.ov") + "' --frames 0:1 --size 160x120 --no-scene -o '" +
                                 (dir / "out" / "c.png").string() + "' --movie '" + (dir / "out" / "c.gif").string() +
                                 "' 2>&1");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        const std::set<std::string> frames{"c_000.png", "c_001.png"};
        // Without an encoder the folder stays empty, and with a failing one exactly the two frames
        // remain.
        EXPECT_EQ(Entries(dir / "out"), c.frames ? frames : std::set<std::string>{});
    }
}

// Each case breaks one thing: a line of a description file, the first keyframe it names, the
// output folder or the movie's folder. Each must exit 3 with a one-line "orvane video:" message
// and leave the out folder empty.
TEST(Cli, VideoRefusesBadInputWithOneLineAndWritesNothing)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    Write_File(dir / "plain", "not a folder");
    const std::string cactus = Animation("cactus.ov");
    const struct {
        std::string ov; // a description file to write, or "" for the bundled one
        std::string out, movie, message;
    } cases[] = {
        {"cactus\n0\n9\n0\n3\n", "out/c.png", "", "bad.ov: line 6 (camera file) is missing"},
        {"cactus\nfirst\n9\n0\n3\nc.view\n", "out/c.png", "", "bad.ov: line 2 (first keyframe): 'first' is not"},
        {"cactus\n0\n9\n-2\n3\nc.view\n", "out/c.png", "", "bad.ov: line 4 (gap): -2 is negative"},
        {"nothing\n0\n9\n0\n3\nc.view\n", "out/c.png", "", "cannot read the first keyframe '" + (dir / "nothing_0.obj").string() + "'"},
        {"", "out/missing/c.png", "", "the folder '" + (dir / "out" / "missing").string() + "' does not exist"},
        {"", "plain/c.png", "", "the folder '" + (dir / "plain").string() + "' does not exist"},
        {"", "out/c.png", "out/missing/c.gif", "the folder '" + (dir / "out" / "missing").string() + "' does not exist"},
    };
    // Rows with an empty ov run on the bundled description, so only the paths they give are wrong.
    for (const auto& c : cases) {
        std::string input = cactus;
        if (!c.ov.empty()) {
            // Beside the bundled keyframes, so that only what the case breaks is wrong.
            input = (dir / "bad.ov").string();
            // The description is rewritten for each case, and bad.ov in every message refers to
            // this file.
            Write_File(input, c.ov);
            // skip_existing makes the later cases reuse the copies, since copy_file with default
            // options throws when the target already exists.
            for (int i = 0; i < 10; ++i)
                fs::copy_file(Animation("cactus_" + std::to_string(i) + ".obj"), dir / ("cactus_" + std::to_string(i) + ".obj"),
                              fs::copy_options::skip_existing);
        }
        const auto r = Run_Cli("video '" + input + "' --size 320x240 -o '" + (dir / c.out).string() + "'" +
                               (c.movie.empty() ? "" : " --movie '" + (dir / c.movie).string() + "'"));
        EXPECT_EQ(r.code, 3) << c.out << "\n" << r.out;
        EXPECT_NE(r.out.find("orvane video: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}

// Every case exits 2 and the folder stays empty. The bundled animation's last frame is 36, so
// --frames 0:37 is refused with that bound in the message.
TEST(Cli, VideoRejectsBadArgumentsBeforeLoading)
{
    TempDir dir;
    // ov and out are pre-quoted pieces. out has spaces on both sides so further options can follow
    // it directly.
    const std::string ov = "'" + Animation("cactus.ov") + "'", out = " -o '" + (dir / "c.png").string() + "' ";
    // One .ov, one animated model, or two or more keyframe files are the accepted inputs. A view
    // file alone or an .ov mixed with a model are refused.
    const struct { std::string args; const char* message; } cases[] = {
        {"video", "missing INPUT"},
        {"video " + ov, "missing -o"},
        {"video '" + Animation("cactus.view") + "'" + out, "INPUT must be one .ov file, one animated model file, or two or more"},
        {"video " + ov + " '" + Animation("cactus_0.obj") + "'" + out, "INPUT must be one .ov file"},
        {"video " + ov + out + "--clip walk", "--clip needs one animated model file"},
        {"video " + ov + " -o '" + (dir / "c.jpg").string() + "'", "the output must end in .eps, .svg, .pdf, .png or .bmp"},
        {"video " + ov + out + "--movie m.avi", "the movie must end in .mp4, .webm or .gif, not '.avi'"},
        {"video " + ov + out + "--frames 5:2", "--frames A:B needs A <= B"},
        {"video " + ov + out + "--frames 5", "--frames takes A:B"},
        {"video " + ov + out + "--frames 0:37 --size 64x48", "--frames 0:37 goes beyond the last frame, 36"},
        {"video " + ov + out + "--fps 0", "--fps takes a whole number, 1 .. 120"},
        {"video " + ov + out + "--inter-frames 101", "--inter-frames takes a whole number, 0 .. 100"},
        {"video " + ov + out + "--mode scene --no-scene", "--mode scene with --no-scene records nothing"},
        {"video " + ov + out + "--difficulty extreme", "--difficulty takes easy, medium or hard"},
    };
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// --- Model types and animated files ---------------------------------------------------

/// Files of the types every command must open: the mesh library writes the own readers'
/// types, the others are made here or are Assimp's samples when assimp-testmodels is installed.
std::vector<fs::path> Model_Files(const fs::path& dir)
{
    // The cube is written in the formats the mesh library writes itself.
    KxMesh::KxCMesh cube;
    Make_Cube(cube);
    std::vector<fs::path> files;
    // A failed write is reported without stopping, and the file then fails the commands that try
    // to open it.
    for (const char* type : {"ply", "stl", "off", "om"}) {
        files.push_back(dir / (std::string("cube.") + type));
        EXPECT_TRUE(OpenMesh::IO::write_mesh(cube, files.back().string())) << type;
    }
    // The glTF, Collada and MD3 files come from fixture strings, so they are tested on every
    // machine.
    for (const auto& [name, content] : {std::pair<std::string, std::string>{"cube.gltf", Animated_Cube_Gltf()},
                                        {"tall.dae", Tall_Box_Collada_Z_Up()}, {"tetra.md3", Growing_Tetra_Md3()}}) {
        Write_File(dir / name, content);
        files.push_back(dir / name);
    }
    // Assimp's sample files are added only where they are installed, so the list's length depends
    // on the machine.
    for (const char* sample : {"FBX/box.fbx", "MD2/sydney.md2", "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb"})
        if (fs::exists(Assimp_Model(sample))) files.push_back(Assimp_Model(sample));
    return files;
}

// For every file, info and a small scene-mode image must both succeed. scene.png is overwritten on
// each pass, since only the exit code is checked.
TEST(Cli, EveryCommandOpensEveryModelType)
{
    TempDir dir;
    for (const fs::path& file : Model_Files(dir.path())) {
        const auto info = Run_Cli("info '" + file.string() + "'");
        EXPECT_EQ(info.code, 0) << file << "\n" << info.out;
        const auto scene = Run_Cli("image '" + file.string() + "' --mode scene --size 64x48 -o '" +
                                   (dir / "scene.png").string() + "'");
        EXPECT_EQ(scene.code, 0) << file << "\n" << scene.out;
    }
    // A whole generation of a model Assimp reads.
    const auto made = Run_Cli("image '" + (dir / "cube.gltf").string() + "' --size 160x120 -o '" +
                              (dir / "cube.png").string() + "'");
    // The glTF cube must also go through a full camouflage generation, not only the scene view.
    EXPECT_EQ(made.code, 0) << made.out;
    EXPECT_TRUE(fs::exists(dir / "cube.png"));
}

// info lists each clip's length and keyframe count at the given rate, counting both ends: stretch
// lasts 1.00 s, so at 4 a second it has 1.00 × 4 + 1 = 5 keyframes, and slide has 0.50 × 4 + 1 =
// 3. The video cases follow the same rule: stretch at 2 a second gives 3, and the first clip at
// the default 12 gives 13.
TEST(Cli, AnimatedFilesBecomeVideosAndInfoListsTheirClips)
{
    TempDir dir;
    Write_File(dir / "cube.gltf", Animated_Cube_Gltf());
    Write_File(dir / "tetra.md3", Growing_Tetra_Md3());
    // --fps is accepted by info, and it sets the rate used for the keyframe counts.
    const auto info = Run_Cli("info '" + (dir / "cube.gltf").string() + "' --fps 4");
    ASSERT_EQ(info.code, 0) << info.out;
    EXPECT_NE(info.out.find("Clips        : 2\n  stretch    : 1.00 s, 5 keyframes at 4 a second\n"
                            "  slide      : 0.50 s, 3 keyframes at 4 a second\n"),
              std::string::npos)
        << info.out;
    const struct {
        fs::path input;
        std::string options;
        int frames;
    } cases[] = {
        {dir / "cube.gltf", "--clip stretch --fps 2", 3},
        {dir / "cube.gltf", "", 13}, // the first clip, at 12 keyframes a second
        {dir / "tetra.md3", "--fps 10", 2},
        {Assimp_Model("MD2/sydney.md2"), "--clip run --fps 10 --frames 0:2", 3},
    };
    // run counts only the cases that actually ran, so the output folders are numbered without
    // gaps.
    int run = 0;
    for (const auto& c : cases) {
        // The Assimp sample is skipped where it is not installed.
        if (!fs::exists(c.input)) continue;
        const fs::path out = dir / ("out" + std::to_string(run++));
        fs::create_directory(out);
        const auto r = Run_Cli("video '" + c.input.string() + "' " + c.options + " --size 160x120 --no-scene -o '" +
                               (out / "v.png").string() + "'");
        EXPECT_EQ(r.code, 0) << c.input << "\n" << r.out;
        // With --no-scene the folder holds only frame pictures, so its entry count equals the
        // frame count.
        EXPECT_EQ(Entries(out).size(), static_cast<std::size_t>(c.frames)) << c.input;
        EXPECT_TRUE(fs::exists(out / "v_000.png")) << c.input;
    }
}

// A still model given as a video, and an animated one asked for a clip it lacks, are each refused
// with one exact line on standard error and exit 3. The unknown-clip message lists the clips the
// file does have.
TEST(Cli, VideoRefusesAModelWithoutTheAnimationAskedFor)
{
    TempDir dir;
    Write_File(dir / "cube.gltf", Animated_Cube_Gltf());
    const std::string cube = (dir / "cube.gltf").string(), cow = Bundled_Model("cow.obj");
    const struct {
        std::string args, line;
    } cases[] = {
        {"'" + cow + "'", "orvane video: '" + cow + "' holds no animation: open it as a still model, or give its keyframes\n"},
        {"'" + cube + "' --clip walk",
         "orvane video: cannot read the animation '" + cube + "': has no clip 'walk' (its clips: stretch, slide)\n"},
    };
    for (const auto& c : cases) {
        // err.txt is rewritten for each case, so its whole content is this case's message.
        const auto r = Run_Cli_Apart("video " + c.args + " -o '" + (dir / "v.png").string() + "'", dir / "err.txt");
        EXPECT_EQ(r.code, 3) << c.args;
        // Comparing the whole file means nothing else may be printed on standard error.
        EXPECT_EQ(Read_File(dir / "err.txt"), c.line);
    }
    EXPECT_FALSE(fs::exists(dir / "v_000.png"));
}

// The box is twice as long along z. The lambda returns which axis has the largest extent in the
// reported box size (0 = x, 1 = y, 2 = z).
TEST(Cli, UpTurnsTheModelsUpAxisToY)
{
    TempDir dir;
    Write_File(dir / "tall.obj", Cube_Obj({}, 2.0f)); // twice as long along z
    // The lambda parses the box size the same way as the first test and uses max_element to pick
    // the axis index.
    const auto size = [&dir](const std::string& option) {
        const auto r = Run_Cli("info '" + (dir / "tall.obj").string() + "' " + option);
        EXPECT_EQ(r.code, 0) << option << "\n" << r.out;
        std::array<double, 3> s{};
        EXPECT_EQ(std::sscanf(r.out.c_str() + r.out.find("Box size"), "Box size : %lf %lf %lf", &s[0], &s[1], &s[2]), 3);
        // The iterator difference turns the largest element's position into the axis index.
        return static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
    };
    // With no --up, z stays the long axis.
    EXPECT_EQ(size(""), 2);
    // Declaring +z as up turns z into y, so the long side becomes index 1. -Z shows that the sign
    // is read and the letter may be upper case.
    EXPECT_EQ(size("--up +z"), 1);
    EXPECT_EQ(size("--up -Z"), 1);
    // With x as up, x and y trade places while z, the long side, stays at index 2.
    EXPECT_EQ(size("--up +x"), 2);
    const auto bad = Run_Cli("info '" + (dir / "tall.obj").string() + "' --up up");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--up takes +y, -y, +z, -z, +x or -x"), std::string::npos) << bad.out;
}

// A camera and light saved from an orbited scene view must give the same picture when loaded into
// a new run. An unwritable save path exits 1 with a line naming it.
TEST(Cli, ImageSavesTheCameraAndLightForReuse)
{
    TempDir dir;
    const std::string cam = (dir / "cam.view").string(), lamp = (dir / "lamp.view").string();
    const auto saved = Run_Cli(Image_Args(dir / "a.png", "--mode scene --orbit 70,20 --save-camera '" + cam +
                                                             "' --save-light '" + lamp + "'"));
    ASSERT_EQ(saved.code, 0) << saved.out;
    const auto reused =
        Run_Cli(Image_Args(dir / "b.png", "--mode scene --camera '" + cam + "' --light '" + lamp + "'"));
    ASSERT_EQ(reused.code, 0) << reused.out;
    const cv::Mat a = cv::imread((dir / "a.png").string()), b = cv::imread((dir / "b.png").string());
    ASSERT_FALSE(a.empty() || b.empty());
    // NORM_INF is the largest single channel difference, so no pixel may differ by more than 2
    // levels.
    EXPECT_LE(cv::norm(a, b, cv::NORM_INF), 2.0) << "the same view";
    // The folder "none" is never created, so the camera file cannot be written.
    const auto unwritable = Run_Cli(Image_Args(dir / "c.png", "--save-camera '" + (dir / "none" / "c.view").string() + "'"));
    EXPECT_EQ(unwritable.code, 1) << unwritable.out;
    EXPECT_NE(unwritable.out.find("the camera was not saved: cannot write '" + (dir / "none" / "c.view").string() + "'"),
              std::string::npos)
        << unwritable.out;
}

} // namespace

namespace {

/// A 320 x 240 picture of a black disc (the object, also written as its mask) among black squares.
void Write_Score_Pair(const fs::path& picture, const fs::path& mask)
{
    // The mask starts black and the picture white, both 240 rows by 320 columns.
    cv::Mat object(240, 320, CV_8UC1, cv::Scalar(0)), ink(240, 320, CV_8UC3, cv::Scalar(255, 255, 255));
    // The object is a filled disc of radius 70 at the picture's centre (160, 120).
    cv::circle(object, cv::Point(160, 120), 70, cv::Scalar(255), cv::FILLED);
    // 8 × 8 squares every 16 pixels from offset 4 give 15 rows (y = 4 .. 228) and 20 columns (x =
    // 4 .. 308), 300 squares in all.
    for (int y = 4; y < 240; y += 16)
        for (int x = 4; x < 320; x += 16) cv::rectangle(ink, cv::Rect(x, y, 8, 8), cv::Scalar(0, 0, 0), cv::FILLED);
    // Painting the disc black inside the mask makes the object fully inked, as dark as the squares
    // around it.
    ink.setTo(cv::Scalar(0, 0, 0), object);
    ASSERT_TRUE(cv::imwrite(picture.string(), ink));
    ASSERT_TRUE(cv::imwrite(mask.string(), object));
}

} // namespace

// The disc is solid black, so the score and the ink on the object are both 1.00. "--json -" writes
// the JSON to standard output in place of the table, and "--json FILE" writes the same JSON to the
// file beside the table.
TEST(Cli, ScoreMeasuresAPictureAgainstItsMask)
{
    TempDir dir;
    Write_Score_Pair(dir / "picture.png", dir / "mask.png");
    const std::string pair = "'" + (dir / "picture.png").string() + "' '" + (dir / "mask.png").string() + "'";
    const auto table = Run_Cli("score " + pair);
    ASSERT_EQ(table.code, 0) << table.out;
    EXPECT_NE(table.out.find("Score 1.00: "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Halo: ink 1.00 on the object"), std::string::npos) << table.out;

    // JSON in the table's place, or into a file beside the table.
    const auto json = Run_Program(ORVANE_CLI, "score " + pair + " --json -", "2>/dev/null");
    ASSERT_EQ(json.code, 0);
    EXPECT_EQ(json.out.find("Camouflage meter"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(json.out)["local"]["score"], 1.0);
    const auto file = Run_Cli("score " + pair + " --json '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(file.code, 0) << file.out;
    // Comparing parsed values rather than text ignores differences in formatting.
    EXPECT_EQ(nlohmann::json::parse(Read_File(dir / "r.json")), nlohmann::json::parse(json.out));
}

// A missing MASK exits 2. An unreadable picture or a 10 × 10 mask beside the 320 × 240 picture
// exits 3. A report under a missing folder exits 1, and the folder must not be created.
TEST(Cli, ScoreReportsUnreadableAndMismatchedPicturesAndUnwritableReports)
{
    TempDir dir;
    Write_Score_Pair(dir / "picture.png", dir / "mask.png");
    // A 10 × 10 white mask, smaller than the 320 × 240 picture, gives the size mismatch.
    ASSERT_TRUE(cv::imwrite((dir / "small.png").string(), cv::Mat(10, 10, CV_8UC1, cv::Scalar(255))));
    const std::string picture = "'" + (dir / "picture.png").string() + "'";
    const struct {
        std::string args, message;
        int code;
    } cases[] = {
        {"score " + picture, "missing MASK", 2},
        {"score '" + (dir / "none.png").string() + "' " + picture, "cannot read picture", 3},
        {"score " + picture + " '" + (dir / "small.png").string() + "'", "differ in size", 3},
        {"score " + picture + " '" + (dir / "mask.png").string() + "' --json '" + (dir / "no" / "r.json").string() + "'",
         "r.json", 1},
    };
    for (const auto& c : cases) {
        const auto r = Run_Cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    // The failed report write must not leave a "no" folder behind.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// --score on an image scores the composed picture against the mask of the same view, and is
// printed after the "Wrote" line. The bounds check that the cow is both well hidden locally and
// findable by its shape. Scene mode has no camouflage picture, so --score there is an argument
// error.
TEST(Cli, ImageScoresItsComposedPictureWithTheMaskOfTheSameView)
{
    TempDir dir;
    const auto r = Run_Cli(Image_Args(dir / "cow.png", "--score --json '" + (dir / "cow.json").string() + "'"));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("Camouflage meter: picture 320 x 240"), std::string::npos) << r.out;
    // find positions compare print order: the "Wrote" line must come before the meter's first
    // line.
    EXPECT_LT(r.out.find("Wrote "), r.out.find("Camouflage meter")) << r.out;
    const nlohmann::json j = nlohmann::json::parse(Read_File(dir / "cow.json"));
    EXPECT_GT(j["local"]["score"].get<double>(), 0.5);
    EXPECT_GT(j["shape"]["z"].get<double>(), 2.0) << "the cow can be found in its own picture";
    EXPECT_GT(j["object"]["width"].get<int>(), 160);

    // Scene mode with --score is refused with exit 2.
    const auto scene = Run_Cli(Image_Args(dir / "scene.png", "--mode scene --score"));
    EXPECT_EQ(scene.code, 2) << scene.out;
    EXPECT_NE(scene.out.find("no camouflage picture to score"), std::string::npos) << scene.out;
}

// The default picture must match the key-light file exactly and differ clearly from a headlight,
// which shows both that a light file takes effect and where the default light stands.
TEST(Cli, TheDefaultLightIsAKeyLightFromTheUpperLeftFrontAndALightFileOverridesIt)
{
    TempDir dir;
    // Light panel poses looking at the origin from the front (a headlight) and from 30 degrees
    // left and 30 degrees up.
    const auto light_file = [&dir](const std::string& name, double x, double y, double z) {
        std::ofstream view(dir / name);
        view << "orvane-view 1\neye " << x << " " << y << " " << z
             << "\ncenter 0 0 0\nup 0 1 0\nrotation 1 0 0 0\ntranslation 0 0 0\nzoom 1\n";
        return " --light '" + (dir / name).string() + "'";
    };
    // c = cos 30° ≈ 0.866.
    const double c = std::cos(M_PI / 6);
    // The key light at (-0.5c, 0.5, c·c) ≈ (-0.433, 0.5, 0.75) is a unit vector, since 0.1875 +
    // 0.25 + 0.5625 = 1. Its height is sin 30° = 0.5, and its horizontal part of length c turns
    // 30° to the left: 0.5c sideways and c·c forward.
    const std::string head = light_file("head.view", 0, 0, 1), key = light_file("key.view", -0.5 * c, 0.5, c * c);
    for (const auto& [out, extra] : {std::pair{"default.png", std::string()}, {"head.png", head}, {"key.png", key}}) {
        const auto r = Run_Cli(Image_Args(dir / out, "--mode scene" + extra));
        ASSERT_EQ(r.code, 0) << r.out;
    }
    const auto picture = [&dir](const char* name) { return cv::imread((dir / name).string()); };
    // NORM_INF of 0 means every channel of every pixel is equal.
    EXPECT_EQ(cv::norm(picture("default.png"), picture("key.png"), cv::NORM_INF), 0.0);
    // NORM_L1 sums the absolute differences over all pixels, so a total above 1000 shows the
    // headlight picture really differs.
    EXPECT_GT(cv::norm(picture("default.png"), picture("head.png"), cv::NORM_L1), 1000.0);
}
