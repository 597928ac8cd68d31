// What changes from one video frame to the next: flicker of the background, the swing of the
// ink's coverage, and whether motion tells the object from the background.
#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "meter/KxFrameChange.h"
#include "util/KxRandom.h"

using namespace OrvaneImage;

namespace {

constexpr int kW = 320, kH = 240;

/// Black discs of radius 4 on white over the whole picture, from the shared generator.
cv::Mat Discs(unsigned int seed, int count = 500)
{
    KxUtils::SRand(seed);
    cv::Mat picture(kH, kW, CV_8UC1, cv::Scalar(255));
    for (int i = 0; i < count; ++i)
        cv::circle(picture, {KxUtils::Rand() % kW, KxUtils::Rand() % kH}, 4, cv::Scalar(0), cv::FILLED);
    return picture;
}

/// An ellipse in the middle of the picture, moved right by dx.
cv::Mat Object(int dx)
{
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::ellipse(object, {kW / 2 + dx, kH / 2}, {70, 50}, 0, 0, 360, cv::Scalar(255), cv::FILLED);
    return object;
}

/// The background of one picture with the object's pixels taken from another, moved by dx.
cv::Mat Compose(const cv::Mat& background, const cv::Mat& texture, int dx)
{
    cv::Mat moved, out = background.clone();
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, dx, 0, 1, 0);
    cv::warpAffine(texture, moved, shift, texture.size(), cv::INTER_NEAREST, cv::BORDER_REPLICATE);
    moved.copyTo(out, Object(dx));
    return out;
}

} // namespace

TEST(FrameChange, AStillBackgroundAndAMovingObjectGiveNoFlickerAndAClearMotion)
{
    const cv::Mat background = Discs(1), texture = Discs(2);
    const cv::Mat before = Compose(background, texture, 0), now = Compose(background, texture, 4);
    const KxCFrameChange c = Measure_Frame_Change(before, now, Object(0), Object(4));
    EXPECT_EQ(c.Flicker, 0.0);
    EXPECT_LT(c.Coverage_Swing, 0.01);
    EXPECT_GT(c.Motion, 0.9);
}

// A picture drawn anew in every frame flickers all over, and nothing in it moves as a whole.
TEST(FrameChange, APictureDrawnAnewFlickersAndShowsNoMotion)
{
    const cv::Mat before = Compose(Discs(1), Discs(2), 0), now = Compose(Discs(3), Discs(4), 4);
    const KxCFrameChange c = Measure_Frame_Change(before, now, Object(0), Object(4));
    EXPECT_GT(c.Flicker, 0.2);
    EXPECT_LT(c.Motion, 0.8);
}

TEST(FrameChange, CoverageSwingIsTheChangeOfTheInksShare)
{
    const cv::Mat white(kH, kW, CV_8UC1, cv::Scalar(255)), half = white.clone();
    half(cv::Rect(0, 0, kW / 2, kH)).setTo(0);
    const KxCFrameChange c = Measure_Frame_Change(white, half, Object(0), Object(0));
    EXPECT_NEAR(c.Coverage_Swing, 0.5, 1e-9);
    EXPECT_GT(c.Flicker, 0.4); // the changed half is mostly background
    const KxCFrameChange none = Measure_Frame_Change(white, white, cv::Mat::zeros(kH, kW, CV_8UC1), Object(0));
    EXPECT_EQ(none.Flicker, 0.0);
    EXPECT_EQ(none.Coverage_Swing, 0.0);
}
