// The animation description file: its keyframe list and the files it refuses.
#include <gtest/gtest.h>

#include "pipeline/driver/KxOVFile.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using OrvaneImage::KxCOVFile;

TEST(OVFile, KeyframeListsStepByTheGapAndEndAtTheLast)
{
    // Names step by gap + 1 from first: gap 4 over 0..10 gives 0, 5, 10; over 0..12 the last
    // keyframe 12 is appended after 10; gap 0 steps by one; first above last, 7..3, gives only the
    // last; first equal to last gives one name.
    const struct {
        int first, last, gap;
        std::vector<std::string> names;
    } cases[] = {
        {0, 10, 4, {"walk_0.obj", "walk_5.obj", "walk_10.obj"}},
        {0, 12, 4, {"walk_0.obj", "walk_5.obj", "walk_10.obj", "walk_12.obj"}},
        {0, 10, 0, {"walk_0.obj", "walk_1.obj", "walk_2.obj", "walk_3.obj", "walk_4.obj", "walk_5.obj", "walk_6.obj",
                    "walk_7.obj", "walk_8.obj", "walk_9.obj", "walk_10.obj"}},
        {7, 3, 1, {"walk_3.obj"}},
        {5, 5, 0, {"walk_5.obj"}},
    };
    for (const auto& c : cases) {
        KxCOVFile ov;
        ov.Base = "walk";
        ov.First = c.first, ov.Last = c.last, ov.Gap = c.gap;
        // An empty folder gives bare names; a folder is joined with a slash, and a default
        // KxCOVFile yields the single keyframe walk_0.obj.
        EXPECT_EQ(OrvaneImage::OV_Keyframes(ov, ""), c.names) << c.first << " " << c.last << " " << c.gap;
    }
    KxCOVFile ov;
    ov.Base = "walk";
    EXPECT_EQ(OrvaneImage::OV_Keyframes(ov, "/a/b"), std::vector<std::string>{"/a/b/walk_0.obj"});
}

TEST(OVFile, ReadsSixLinesIgnoringBlanksCarriageReturnsAndLaterLines)
{
    TempDir dir;
    // Spaces around walk and every carriage return are dropped, the space inside the camera name
    // stays, and the seventh line is ignored.
    Write_File(dir / "walk.ov", " walk \r\n0\r\n10\r\n4\r\n3\r\nmy view.view\r\nignored\n");
    KxCOVFile ov;
    const KxCStatus read = OrvaneImage::Read_OV_File((dir / "walk.ov").string(), ov);
    ASSERT_TRUE(read) << read.Reason();
    EXPECT_EQ(ov.Base, "walk");
    EXPECT_EQ(ov.First, 0);
    EXPECT_EQ(ov.Last, 10);
    EXPECT_EQ(ov.Gap, 4);
    EXPECT_EQ(ov.Inter_Frames, 3);
    EXPECT_EQ(ov.Camera, "my view.view");
}

TEST(OVFile, RefusesABadFileNamingTheLine)
{
    // 99999999999 does not fit and is refused like 10.5; 0 to 2000000000 with gap 0 would be last
    // - first + 1 = 2000000001 keyframes.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"walk\n0\n10\n4\n3\n", "walk.ov: line 6 (camera file) is missing"},
        {"walk\n0\n10\n\n3\nw.view\n", "walk.ov: line 4 (gap) is missing"},
        {"walk\nzero\n10\n4\n3\nw.view\n", "walk.ov: line 2 (first keyframe): 'zero' is not a whole decimal number"},
        {"walk\n0\n10.5\n4\n3\nw.view\n", "walk.ov: line 3 (last keyframe): '10.5' is not a whole decimal number"},
        {"walk\n0\n99999999999\n4\n3\nw.view\n", "walk.ov: line 3 (last keyframe): '99999999999' is not a whole"},
        {"walk\n0\n10\n-1\n3\nw.view\n", "walk.ov: line 4 (gap): -1 is negative"},
        {"walk\n0\n10\n4\n101\nw.view\n", "walk.ov: line 5 (interpolated frames): 101 is more than 100"},
        {"walk\n0\n2000000000\n0\n3\nw.view\n", "walk.ov: line 3 (last keyframe): 2000000001 keyframes are more than"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Write_File(dir / "walk.ov", c.text);
        KxCOVFile ov;
        const KxCStatus read = OrvaneImage::Read_OV_File((dir / "walk.ov").string(), ov);
        EXPECT_FALSE(read) << c.text;
        // Each of these contents is reported as an Input failure.
        EXPECT_EQ(read.Kind(), KxEnumFailure::Input);
        // Only the start of the reason is compared, so the tails of the longer messages are not
        // fixed.
        EXPECT_EQ(read.Reason().rfind(c.message, 0), 0u) << read.Reason();
    }
    KxCOVFile ov;
    const KxCStatus read = OrvaneImage::Read_OV_File("/nonexistent/walk.ov", ov);
    EXPECT_FALSE(read);
    // A missing file is named by its base name only, without the folder.
    EXPECT_EQ(read.Reason(), "walk.ov: no such file");
}

} // namespace
