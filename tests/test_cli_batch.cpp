// orvane batch: a set of pictures from a manifest, each with its mask and sidecar, an index,
// rows already made skipped, failed rows named while the rest go on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

#include <sstream>

#include "test_support.h"

using namespace orvane_test;

namespace {

/// The index's lines after its header, each split at its commas (no field here holds one).
std::vector<std::vector<std::string>> Index_Rows(const fs::path& index)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(Read_File(index));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) rows.back().push_back(f);
    }
    return rows;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(Batch, MakesEachRowWithItsSidecarNamesTheFailedOnesAndSkipsWhatIsMade)
{
    TempDir dir;
    const fs::path manifest = dir / "set.csv", out = dir / "out";
    Write_File(manifest, "model,view,difficulty,size,seed,set\n"
                         "" + Bundled_Model("cow.obj") + ",\"30,10\",hard,160x120,5,\n" +
                         Bundled_Model("bunny_npm.obj") + ",front,easy,120x90,6,OIParam.Density=60\n" +
                         "missing.obj,front,easy,120x90,1,\n" +
                         Bundled_Model("cow.obj") + ",front,easy,64,1,\n");
    // The view "30,10" is quoted so CSV keeps its comma, row 3 names a model that does not exist,
    // and row 4 gives a size of '64' with no height, so two of the four rows must fail.
    const Run_Result first = Run_Cli("batch " + Quoted(manifest) + " -o " + Quoted(out) + " -j 2");
    // Exit code 1 means some rows failed but the batch ran to its end, unlike code 3 for a
    // manifest that cannot be read.
    EXPECT_EQ(first.code, 1) << first.out;
    // Each failure names the row, its manifest line (row plus one, for the header) and its output
    // stem: the zero-padded row number joined to the model file's stem, here 0003_missing.
    EXPECT_NE(first.out.find("row 3 (line 4, 0003_missing): "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("missing.obj"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("row 4 (line 5, 0004_cow): size '64'"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Pictures made: 2 of 4, failed: 2"), std::string::npos) << first.out;

    const auto rows = Index_Rows(out / "index.csv");
    // The index keeps a row for every manifest row, failed ones too, so all four appear.
    ASSERT_EQ(rows.size(), 4u);
    // Column 3 holds each row's status; rows[0] is manifest row 1.
    EXPECT_EQ(rows[0][3], "made");
    EXPECT_EQ(rows[2][3], "failed");
    // The sidecar records the row's seed and its set column, with the parameter value kept as the
    // string "60".
    const nlohmann::json sidecar = nlohmann::json::parse(Read_File(out / "0002_bunny_npm.json"));
    EXPECT_EQ(sidecar["seed"], 6);
    EXPECT_EQ(sidecar["parameters"]["OIParam.Density"], "60");
    EXPECT_GT(sidecar["meter"]["local"]["score"].get<double>(), 0.5);
    EXPECT_TRUE(sidecar["camera"].contains("eye"));
    // The mask is read as one channel so countNonZero can count its pixels.
    const cv::Mat picture = cv::imread((out / "0001_cow.png").string()), mask = cv::imread((out / "0001_cow_mask.png").string(), cv::IMREAD_GRAYSCALE);
    ASSERT_EQ(picture.size(), cv::Size(160, 120));
    ASSERT_EQ(mask.size(), picture.size());
    // More than 500 nonzero pixels of the 19200 shows the mask is not empty.
    EXPECT_GT(cv::countNonZero(mask), 500);
    // A picture of a batch is the one orvane image makes of its row.
    const Run_Result alone = Run_Cli("image '" + Bundled_Model("cow.obj") + "' -o " + Quoted(dir / "alone.png") +
                                     " --orbit 30,10 --difficulty hard --size 160x120 --seed 5");
    ASSERT_EQ(alone.code, 0) << alone.out;
    // The files must match byte for byte, so the batch row and the image command given the same
    // orbit, difficulty, size and seed produce the same picture.
    EXPECT_EQ(Read_File(dir / "alone.png"), Read_File(out / "0001_cow.png"));

    // Run again with the bad rows mended: what is made is left alone, the rest is made.
    const auto made_at = fs::last_write_time(out / "0001_cow.png");
    // The missing row is dropped and the size mended, so the mended cow row is now row 3 and its
    // stem is 0003_cow.
    Write_File(manifest, "model,view,difficulty,size,seed,set\n"
                         "" + Bundled_Model("cow.obj") + ",\"30,10\",hard,160x120,5,\n" +
                         Bundled_Model("bunny_npm.obj") + ",front,easy,120x90,6,OIParam.Density=60\n" +
                         Bundled_Model("cow.obj") + ",front,easy,120x90,1,\n");
    const Run_Result again = Run_Cli("batch " + Quoted(manifest) + " -o " + Quoted(out));
    EXPECT_EQ(again.code, 0) << again.out;
    // Rows 1 and 2 count as already there, and only row 3 is made.
    EXPECT_NE(again.out.find("Pictures made: 1 of 3 (2 already there), failed: none"), std::string::npos) << again.out;
    EXPECT_EQ(fs::last_write_time(out / "0001_cow.png"), made_at);
    EXPECT_TRUE(fs::exists(out / "0003_cow.png"));
}

TEST(Batch, RefusesAManifestItCannotReadNamingTheLine)
{
    const std::string cow = Bundled_Model("cow.obj");
    // Each case pairs a flawed manifest with text the refusal must contain: a missing model
    // column, an unknown column, a line that is not a JSON object, or a name used twice.
    const struct {
        const char* name;
        std::string text, says;
    } cases[] = {
        {"no_model.csv", "view,size\nfront,64x48\n", "model"},
        {"unknown.csv", "model,colour\n" + cow + ",red\n", "colour"},
        {"not_json.jsonl", "{\"model\": \"" + cow + "\"}\n[1, 2]\n", "line 2"},
        {"twice.jsonl", "{\"model\": \"" + cow + "\", \"name\": \"a\"}\n{\"model\": \"" + cow + "\", \"name\": \"a\"}\n",
         "'a'"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Write_File(dir / c.name, c.text);
        const Run_Result r = Run_Cli("batch " + Quoted(dir / c.name) + " -o " + Quoted(dir / "out"));
        EXPECT_EQ(r.code, 3) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.name), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // No index is written, so a manifest that cannot be read is refused before any row is
        // made.
        EXPECT_FALSE(fs::exists(dir / "out" / "index.csv")) << c.name;
    }
    // A manifest that does not exist is refused with the same code 3 and is named in the output.
    const Run_Result missing = Run_Cli("batch " + Quoted(dir / "none.csv") + " -o " + Quoted(dir / "out"));
    EXPECT_EQ(missing.code, 3) << missing.out;
    EXPECT_NE(missing.out.find("none.csv"), std::string::npos) << missing.out;
}

} // namespace
