// Quilting a binary picture from a source region, the outline kept in pieces, and choosing
// the variant that hides best.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "image/KxOutlinePieces.h"
#include "image/KxQuilting.h"
#include "pipeline/driver/KxBestOf.h"
#include "test_support.h"
#include "util/KxRandom.h"

using namespace OrvaneImage;

namespace {

// All pictures are 200 x 150, so the kept left half is 100 pixels wide.
constexpr int kW = 200, kH = 150;

/// A field of discs of radius 3 .. 6 over the whole picture, from the shared generator.
cv::Mat Blob_Field(unsigned int seed)
{
    // Seeding here makes the same seed give the same field. Each disc takes three draws in order,
    // x, y and radius, and the radius 3 + Rand() % 4 falls in 3 .. 6. Ink is drawn as 1 rather
    // than 255.
    KxUtils::SRand(seed);
    cv::Mat ink(kH, kW, CV_8UC1, cv::Scalar(0));
    for (int i = 0; i < 150; ++i) {
        const cv::Point c(KxUtils::Rand() % kW, KxUtils::Rand() % kH);
        cv::circle(ink, c, 3 + KxUtils::Rand() % 4, cv::Scalar(1), cv::FILLED);
    }
    return ink;
}

/// The left half of the picture as the region kept, sourced and continued.
KxCQuiltInput Left_Half(const cv::Mat& ink)
{
    // Fixed, Source and Context are the same mask, holding 1 on the left half, and the right half
    // is left open for the quilt to fill.
    KxCQuiltInput in;
    in.Ink = ink;
    in.Fixed = cv::Mat(ink.size(), CV_8UC1, cv::Scalar(0));
    in.Fixed(cv::Rect(0, 0, kW / 2, kH)).setTo(1);
    in.Source = in.Fixed.clone();
    in.Context = in.Fixed.clone();
    return in;
}

// The overlap is a fifth of the patch, by integer division: a patch of 24 gives an overlap of 4,
// one of 16 gives 3. Seeding just before Quilt makes the result depend only on the input, the
// options and the seed.
KxCQuilt Quilt_Of(const KxCQuiltInput& in, unsigned int seed, int patch = 24)
{
    KxCQuiltOptions options;
    options.Patch = patch;
    options.Overlap = patch / 5;
    KxUtils::SRand(seed);
    KxCQuilt quilt;
    // A refused quilt fails the test, and the still default-constructed quilt is returned.
    EXPECT_TRUE(Quilt(in, options, quilt));
    return quilt;
}

// Mean blob area is ink pixels divided by 8-connected blobs. connectedComponents counts the
// background as a label, hence the minus one, and a picture with no blobs gives 0 instead of
// dividing by zero.
double Mean_Blob_Area(const cv::Mat& ink)
{
    cv::Mat labels;
    const int blobs = cv::connectedComponents(ink, labels, 8) - 1;
    return blobs > 0 ? cv::countNonZero(ink) / double(blobs) : 0.0;
}

} // namespace

// Checks that no fixed pixel changed, that no two tiles own the same pixel, that no tile owns a
// fixed pixel, and that the tiles' pixels are exactly the filled ink in the open area.
TEST(Quilting, FillsEveryOpenPixelKeepsTheFixedOnesAndTilesOwnWhatTheyShow)
{
    const cv::Mat ink = Blob_Field(7);
    const KxCQuiltInput in = Left_Half(ink);
    const KxCQuilt quilt = Quilt_Of(in, 1024);
    ASSERT_EQ(quilt.Picture.size(), ink.size());
    EXPECT_EQ(cv::countNonZero((quilt.Picture != ink) & (in.Fixed != 0)), 0) << "a fixed pixel changed";
    cv::Mat owned(ink.size(), CV_8UC1, cv::Scalar(0));
    for (const KxCQuiltTile& t : quilt.Tiles)
        for (const cv::Point& p : t.Ink) {
            EXPECT_EQ(owned.at<unsigned char>(p), 0) << "two tiles own " << p;
            EXPECT_EQ(in.Fixed.at<unsigned char>(p), 0) << "a tile owns a fixed pixel " << p;
            owned.at<unsigned char>(p) = 1;
        }
    // Compares two masks: any pixel where "owned by a tile" differs from "ink outside the fixed
    // area" counts as a mismatch.
    EXPECT_EQ(cv::countNonZero((owned != 0) != ((quilt.Picture != 0) & (in.Fixed == 0))), 0)
        << "the tiles' ink is not the filled ink";
}

// The right half's ink share must lie within 0.1 of the left half's, Source_Ink must equal the
// left share, and the mean blob area must stay within 35 percent of the source's.
TEST(Quilting, CarriesTheSourcesTextureAcross)
{
    const cv::Mat ink = Blob_Field(11);
    const KxCQuilt quilt = Quilt_Of(Left_Half(ink), 1024);
    const cv::Rect left(0, 0, kW / 2, kH), right(kW / 2, 0, kW / 2, kH);
    const double source_share = cv::countNonZero(ink(left)) / double(left.area());
    const double filled_share = cv::countNonZero(quilt.Picture(right)) / double(right.area());
    EXPECT_NEAR(filled_share, source_share, 0.1);
    EXPECT_NEAR(quilt.Source_Ink, source_share, 1e-9);
    const double source_area = Mean_Blob_Area(ink(left)), filled_area = Mean_Blob_Area(quilt.Picture(right));
    EXPECT_NEAR(filled_area / source_area, 1.0, 0.35) << source_area << " " << filled_area;
}

// The same input and seed must give an identical picture, while seed 7 must differ in at least one
// pixel.
TEST(Quilting, IsRepeatableAndASeedMakesAnotherQuilt)
{
    const KxCQuiltInput in = Left_Half(Blob_Field(3));
    const cv::Mat a = Quilt_Of(in, 1024).Picture, b = Quilt_Of(in, 1024).Picture, c = Quilt_Of(in, 7).Picture;
    EXPECT_EQ(cv::countNonZero(a != b), 0);
    EXPECT_GT(cv::countNonZero(a != c), 0);
}

// A patch of 200 is wider than the 100-pixel source, so Quilt returns false and leaves Picture
// empty; an empty Context is refused as well.
TEST(Quilting, RefusesWhatHoldsNoPatch)
{
    KxCQuiltInput in = Left_Half(Blob_Field(3));
    KxCQuiltOptions options;
    options.Patch = kW; // wider than the source
    KxCQuilt quilt;
    EXPECT_FALSE(Quilt(in, options, quilt));
    EXPECT_TRUE(quilt.Picture.empty());
    in.Context = cv::Mat(); // a missing image
    options.Patch = 24;
    EXPECT_FALSE(Quilt(in, options, quilt));
}

// With Scale 0.5 and a patch of 16, the filled half's blobs must average less than 60 percent of
// the source's area.
TEST(Quilting, AFinerScaleMakesSmallerBlobs)
{
    const cv::Mat ink = Blob_Field(5);
    KxCQuiltOptions options;
    options.Patch = 16;
    options.Scale = 0.5;
    KxUtils::SRand(1024);
    KxCQuilt quilt;
    ASSERT_TRUE(Quilt(Left_Half(ink), options, quilt));
    const cv::Rect left(0, 0, kW / 2, kH), right(kW / 2, 0, kW / 2, kH);
    EXPECT_LT(Mean_Blob_Area(quilt.Picture(right)), 0.6 * Mean_Blob_Area(ink(left)));
}

// CHAIN_APPROX_NONE keeps every boundary pixel of the radius-60 disc, so outline counts them all.
// A share of 0 or 1 must come out exactly, 0.5 within 0.4 .. 0.6, and every kept pixel must lie on
// the object.
TEST(OutlinePieces, KeepTheShareOfTheOutlineAskedFor)
{
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::circle(object, {kW / 2, kH / 2}, 60, cv::Scalar(255), cv::FILLED);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(object, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    cv::Mat edge(object.size(), CV_8UC1, cv::Scalar(0));
    for (const cv::Point& p : contours.at(0)) edge.at<unsigned char>(p) = 1;
    const int outline = cv::countNonZero(edge);
    struct Case { double share, low, high; };
    for (const Case c : {Case{0.0, 0.0, 0.0}, Case{0.5, 0.4, 0.6}, Case{1.0, 1.0, 1.0}}) {
        // Reseeded for each case, so every share is drawn from the same sequence.
        KxUtils::SRand(1024);
        const cv::Mat kept = Outline_Pieces(object, 40.0, c.share);
        const double share = cv::countNonZero(kept) / double(outline);
        EXPECT_GE(share, c.low) << c.share;
        EXPECT_LE(share, c.high) << c.share;
        EXPECT_EQ(cv::countNonZero(kept & (object == 0)), 0) << "a kept pixel off the object";
    }
}

// Choose_Variant returns an index. Among measured variants with Z of at least 2, the lowest
// Adversary wins; with none reaching 2, the highest Z wins. Unmeasured variants are never chosen,
// a tie keeps the earlier one, and -1 means nothing was measured.
TEST(BestOf, KeepsTheLowestAdversaryAmongFindableShapesElseTheMostFindable)
{
    auto variant = [](bool measured, double adversary, double z) {
        KxCVariant v;
        v.Measured = measured;
        v.Report.Adversary = adversary;
        v.Report.Shape.Z = z;
        return v;
    };
    struct Case { const char* name; std::vector<KxCVariant> variants; int kept; };
    const Case cases[] = {
        {"lowest adversary with z >= 2", {variant(true, 0.7, 3), variant(true, 0.6, 2.5), variant(true, 0.5, 1.0)}, 1},
        {"no z reaches 2: highest z", {variant(true, 0.5, 1.0), variant(true, 0.9, 1.8)}, 1},
        {"unmeasured ones never kept", {variant(false, 0.1, 9), variant(true, 0.8, 2.1)}, 1},
        {"ties keep the earlier", {variant(true, 0.6, 3), variant(true, 0.6, 4)}, 0},
        {"nothing measured", {variant(false, 0.5, 3)}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose_Variant(c.variants), c.kept) << c.name;
}
