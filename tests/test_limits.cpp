// The bounds on views and animations, and the lines that name them.
#include <gtest/gtest.h>

#include "util/KxLimits.h"

using namespace OrvaneImage;

// Each case pairs a view size with the exact line View_Size_Problem must give, an empty line
// meaning it passes. 4294967936 is 2^32 + 640, so cut to 32 bits it would read as a valid 640; it
// must still be refused.
TEST(Limits, ViewSizesWithinTheBoundsPassAndOthersSayWhichBound)
{
    const struct {
        long long width, height;
        const char* problem;
    } cases[] = {
        {1024, 768, ""},
        {8192, 4096, ""},
        {2, 2, ""},
        {1, 768, "the view 1 x 768 is smaller than 2 pixels a side"},
        {8193, 100, "the view 8193 x 100 is larger than 8192 pixels a side"},
        {100000, 100000, "the view 100000 x 100000 is larger than 8192 pixels a side"},
        {4294967936LL, 480, "the view 4294967936 x 480 is larger than 8192 pixels a side"},
        {8192, 8192, "the view 8192 x 8192 has more than 33554432 pixels (8192 x 4096)"},
    };
    // 8192 x 8192 passes the per-side bound but has 67108864 pixels, twice the 33554432 allowed.
    for (const auto& c : cases) EXPECT_EQ(View_Size_Problem(c.width, c.height), c.problem);
}

// 10000 x 17000 and a single empty frame pass; the 4.5 GiB case is given as 5 GiB in the line.
TEST(Limits, AnimationsWhosePosesPassFourGibibytesAreRefused)
{
    EXPECT_EQ(Animation_Size_Problem(10000, 17000), "");
    EXPECT_EQ(Animation_Size_Problem(1, 0), "");
    // 10,001 frames of 20,000 vertices keep 4.5 GiB of positions.
    EXPECT_EQ(Animation_Size_Problem(10001, 20000),
              "the animation's 10001 frames of 20000 vertices need 5 GiB, more than the 4 GiB an animation may hold");
}
