// The camouflage meter on synthetic pictures whose answer is known: the rank
// AUC itself, blob fields that hide or give away an object, a halo drawn on
// purpose, a silhouette drawn into noise, and the two forms of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "meter/KxCamoMeter.h"
#include "meter/KxMeterText.h"
#include "meter/KxRankAUC.h"

using namespace OrvaneImage;

namespace {

constexpr int kW = 640, kH = 480;

struct AUC_Case {
    std::vector<double> a, b;
    double auc;
};

class RankAUC : public ::testing::TestWithParam<AUC_Case> {};

TEST_P(RankAUC, CountsPairsWithTiesAsHalfAndFolds)
{
    EXPECT_DOUBLE_EQ(Folded_AUC(GetParam().a, GetParam().b), GetParam().auc);
    EXPECT_DOUBLE_EQ(Folded_AUC(GetParam().b, GetParam().a), GetParam().auc);
}

INSTANTIATE_TEST_SUITE_P(Table, RankAUC,
                         ::testing::Values(AUC_Case{{1, 2, 3}, {1, 2, 3}, 0.5},     // the same values
                                           AUC_Case{{4, 5, 6}, {1, 2, 3}, 1.0},     // fully separated
                                           AUC_Case{{1, 2, 3}, {4, 5, 6, 7}, 1.0},  // the other way round
                                           AUC_Case{{1, 3}, {2, 2}, 0.5},           // interleaved
                                           AUC_Case{{2, 3}, {1, 2}, 0.875},         // one tie of four pairs
                                           AUC_Case{{7, 7, 7}, {7}, 0.5}));         // all tied

TEST(RankAUC, EmptyGroupsAreNotMeasured)
{
    EXPECT_TRUE(std::isnan(Folded_AUC({}, {1.0})));
    EXPECT_TRUE(std::isnan(Chance_AUC_Sd(0, 3)));
    EXPECT_NEAR(Chance_AUC_Sd(50, 200), std::sqrt(251.0 / 120000.0), 1e-12);
}

/// A white picture with black discs of radius 3 .. 8 at random places until about half is ink.
cv::Mat Blob_Field(unsigned seed)
{
    cv::Mat picture(kH, kW, CV_8UC1, cv::Scalar(255));
    std::mt19937 gen(seed);
    auto below = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 2600; ++i)
        cv::circle(picture, cv::Point(below(kW), below(kH)), 3 + below(6), cv::Scalar(0), cv::FILLED);
    return picture;
}

/// An ellipse of 300 x 220 pixels near the middle of the view.
cv::Mat Ellipse_Object()
{
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::ellipse(object, cv::Point(330, 230), cv::Size(150, 110), 20, 0, 360, cv::Scalar(255), cv::FILLED);
    return object;
}

KxCMeterReport Measure(const cv::Mat& picture, const cv::Mat& object)
{
    KxCMeterReport report;
    std::string error;
    EXPECT_TRUE(Measure_Camouflage(picture, object, report, error)) << error;
    return report;
}

TEST(Meter, TheSameBlobFieldInsideAndOutsideHides)
{
    const KxCMeterReport r = Measure(Blob_Field(7), Ellipse_Object());
    ASSERT_EQ(r.Sizes.size(), 3u);
    EXPECT_EQ(r.Object, cv::Rect(cv::boundingRect(Ellipse_Object())));
    for (const KxCWindowSize& s : r.Sizes) {
        ASSERT_GE(s.Object_Windows, Min_Class_Windows) << s.Side;
        ASSERT_GE(s.Background_Windows, Min_Class_Windows) << s.Side;
        // Chance alone: every AUC within four of its standard deviations of 0.5.
        for (double auc : s.AUC) EXPECT_LT(auc, 0.5 + 4 * s.Chance_Sd) << s.Side;
    }
    EXPECT_LT(r.Score, 0.65);
    EXPECT_NEAR(r.Halo.Inside, r.Halo.Beyond, 0.05);
    EXPECT_NEAR(r.Halo.Contrast(), 0.0, 0.05);
}

TEST(Meter, ASolidObjectOnAnEmptyBackgroundGivesItselfAway)
{
    const cv::Mat object = Ellipse_Object();
    const KxCMeterReport r = Measure(255 - object, object);
    EXPECT_DOUBLE_EQ(r.Score, 1.0);
    for (const KxCWindowSize& s : r.Sizes)
        EXPECT_DOUBLE_EQ(s.AUC[static_cast<int>(KxEnumFeature::Ink_Fraction)], 1.0) << s.Side;
    EXPECT_DOUBLE_EQ(r.Halo.Inside, 1.0);
    EXPECT_DOUBLE_EQ(r.Halo.Band, 0.0);
    // The window sizes follow the object's larger side (300 pixels and a bit for the turn).
    EXPECT_EQ(r.Sizes[0].Side, static_cast<int>(std::lround(0.03 * r.Object.width)));
    EXPECT_EQ(r.Sizes[2].Side, static_cast<int>(std::lround(0.10 * r.Object.width)));
}

TEST(Meter, AHaloDrawnOnPurposeIsReported)
{
    const cv::Mat object = Ellipse_Object();
    cv::Mat picture = Blob_Field(11);
    // A white ring hugging the object, as wide as the band the meter looks at.
    const double band = Halo_Band * std::hypot(cv::boundingRect(object).width, cv::boundingRect(object).height);
    cv::Mat near_object;
    cv::dilate(object, near_object, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(1, 1) * (2 * int(band) + 1)));
    picture.setTo(255, near_object & ~object);
    const KxCMeterReport r = Measure(picture, object);
    EXPECT_LT(r.Halo.Band, 0.1 * r.Halo.Beyond);
    EXPECT_GT(r.Halo.Contrast(), 0.4);
    EXPECT_NEAR(r.Halo.Inside, r.Halo.Beyond, 0.05);
}

TEST(Meter, TheShapeFigureFindsASilhouetteDrawnIntoNoiseAndNothingInNoiseAlone)
{
    const cv::Mat object = Ellipse_Object();
    const cv::Mat noise = Blob_Field(5);
    const KxCShapeFigure alone = Measure(noise, object).Shape;
    EXPECT_EQ(alone.Placements, Shape_Placements);
    EXPECT_GT(alone.Points, 500);
    EXPECT_LT(std::abs(alone.Z), 2.5) << alone.True_Distance << " vs " << alone.Random_Mean;

    // The outline drawn faintly: a dashed line, one pixel wide, along the silhouette.
    cv::Mat drawn = noise.clone();
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(object.clone(), contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    for (std::size_t i = 0; i < contours[0].size(); ++i)
        if (i % 12 < 6) drawn.at<unsigned char>(contours[0][i]) = 0;
    const KxCShapeFigure found = Measure(drawn, object).Shape;
    EXPECT_GT(found.Z, 5.0) << found.True_Distance << " vs " << found.Random_Mean;
    EXPECT_LT(found.True_Distance, alone.True_Distance);
}

TEST(Meter, TheFigureIsTheSameOnEveryRun)
{
    const KxCMeterReport a = Measure(Blob_Field(3), Ellipse_Object()), b = Measure(Blob_Field(3), Ellipse_Object());
    EXPECT_EQ(a.Shape.Z, b.Shape.Z);
    EXPECT_EQ(a.Score, b.Score);
}

TEST(Meter, RefusesMismatchedSizesAndAnEmptyObject)
{
    KxCMeterReport r;
    std::string error;
    EXPECT_FALSE(Measure_Camouflage(Blob_Field(1), cv::Mat(10, 10, CV_8UC1, cv::Scalar(255)), r, error));
    EXPECT_NE(error.find("size"), std::string::npos);
    EXPECT_FALSE(Measure_Camouflage(Blob_Field(1), cv::Mat(kH, kW, CV_8UC1, cv::Scalar(0)), r, error));
    EXPECT_NE(error.find("no object"), std::string::npos);
}

TEST(Meter, TableAndJsonCarryTheSameFigures)
{
    const cv::Mat object = Ellipse_Object();
    const KxCMeterReport r = Measure(255 - object, object);
    const std::string table = Meter_Table(r);
    EXPECT_NE(table.find("Score 1.00: ink fraction in"), std::string::npos) << table;
    EXPECT_NE(table.find("Halo: ink 1.00 on the object"), std::string::npos) << table;
    const nlohmann::json j = nlohmann::json::parse(Meter_Json(r));
    EXPECT_EQ(j["local"]["score"], 1.0);
    EXPECT_EQ(j["local"]["feature"], "ink_fraction");
    EXPECT_EQ(j["local"]["sizes"].size(), 3u);
    EXPECT_EQ(j["picture"]["width"], kW);
    EXPECT_DOUBLE_EQ(j["halo"]["inside"].get<double>(), 1.0);
    EXPECT_EQ(j["shape"]["placements"], Shape_Placements);

}

TEST(Meter, AVideosFramesAreAveraged)
{
    // Two frames: the same solid object, then a picture whose local score is not measured.
    const cv::Mat object = Ellipse_Object();
    std::vector<KxCFrameReport> frames(2);
    frames[0] = {3, Measure(255 - object, object)};
    frames[1] = {4, frames[0].Report};
    frames[1].Report.Score = std::nan("");
    frames[1].Report.Halo.Beyond += 0.5;
    frames[1].Report.Shape.Z += 2.0;
    const nlohmann::json j = nlohmann::json::parse(Meter_Series_Json(frames));
    ASSERT_EQ(j["frames"].size(), 2u);
    EXPECT_EQ(j["frames"][1]["frame"], 4);
    EXPECT_TRUE(j["frames"][1]["report"]["local"]["score"].is_null());
    EXPECT_DOUBLE_EQ(j["mean"]["score"].get<double>(), 1.0); // over the scored frame only
    EXPECT_NEAR(j["mean"]["halo"].get<double>(), frames[0].Report.Halo.Contrast() + 0.25, 1e-12);
    EXPECT_NEAR(j["mean"]["z"].get<double>(), frames[0].Report.Shape.Z + 1.0, 1e-12);
    EXPECT_EQ(Meter_Mean_Line(frames).rfind("mean of 2 frames: score 1.00, halo", 0), 0u) << Meter_Mean_Line(frames);
    EXPECT_EQ(Meter_Line(frames[0].Report).rfind("score 1.00 (ink fraction, ", 0), 0u) << Meter_Line(frames[0].Report);
}

TEST(Meter, AnObjectWithoutWholeWindowsIsNotScoredLocally)
{
    // A bar two pixels high: no window is 95 % object, so no AUC is taken.
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::rectangle(object, cv::Rect(100, 200, 300, 2), cv::Scalar(255), cv::FILLED);
    const KxCMeterReport r = Measure(Blob_Field(2), object);
    EXPECT_TRUE(std::isnan(r.Score));
    EXPECT_EQ(r.Sizes[0].Object_Windows, 0u);
    EXPECT_NE(Meter_Table(r).find("Score: not measured"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(Meter_Json(r));
    EXPECT_TRUE(j["local"]["score"].is_null());
    EXPECT_TRUE(j["local"]["feature"].is_null());
    EXPECT_TRUE(j["local"]["sizes"][0]["auc"]["ink_fraction"].is_null());
}

} // namespace
