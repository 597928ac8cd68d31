// The camouflage meter on synthetic pictures whose answer is known: the rank
// AUC itself, blob fields that hide or give away an object (to single features
// and to the learned adversary), a halo drawn on purpose, a silhouette drawn
// into noise, and the two forms of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>
#include <opencv2/core/utility.hpp>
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

/// A white picture with black discs of radius lo .. hi at random places, count of them (by
/// default until about half is ink). Clustered: a disc is kept only with a chance that rises
/// and falls over the view in round clusters 120 pixels apart, empty between them.
cv::Mat Blob_Field(unsigned seed, int lo = 3, int hi = 8, int count = 2600, bool clustered = false)
{
    cv::Mat picture(kH, kW, CV_8UC1, cv::Scalar(255));
    std::mt19937 gen(seed);
    auto below = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto density = [](int x, int y) {
        const double wave = std::sin(2 * M_PI * x / 240.0) * std::sin(2 * M_PI * y / 240.0);
        return 0.25 * (1 + wave) * (1 + wave);
    };
    for (int i = 0; i < count; ++i) {
        const cv::Point centre(below(kW), below(kH));
        const int radius = lo + below(hi - lo + 1);
        if (!clustered || below(1000) < 1000 * density(centre.x, centre.y))
            cv::circle(picture, centre, radius, cv::Scalar(0), cv::FILLED);
    }
    return picture;
}

/// An ellipse of 300 x 220 pixels near the middle of the view.
cv::Mat Ellipse_Object()
{
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::ellipse(object, cv::Point(330, 230), cv::Size(150, 110), 20, 0, 360, cv::Scalar(255), cv::FILLED);
    return object;
}

KxCMeterReport Measure(const cv::Mat& picture, const cv::Mat& object, const KxCMeterOptions& options = {})
{
    KxCMeterReport report;
    std::string error;
    EXPECT_TRUE(Measure_Camouflage(picture, object, report, error, options)) << error;
    return report;
}

/// Clustered blobs of radius 3 .. 8 around the object and of 2 .. 5 on it, as many more there
/// that both hold about as much ink. Where the clusters thin out, the larger blobs outside
/// cover as much and leave as much boundary as the smaller ones inside, so no single feature
/// tells them apart well; their sizes and shapes taken together do.
cv::Mat Smaller_Blobs_Inside(const cv::Mat& object)
{
    cv::Mat picture = Blob_Field(1, 3, 8, 7800, true);
    Blob_Field(2, 2, 5, 17550, true).copyTo(picture, object);
    return picture;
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
    // The adversary too finds nothing but chance.
    for (const KxCWindowSize& s : r.Sizes) EXPECT_LT(s.Adversary_AUC, 0.5 + 4 * s.Chance_Sd) << s.Side;
    EXPECT_LT(r.Adversary, 0.65);
    EXPECT_NEAR(r.Halo.Inside, r.Halo.Beyond, 0.05);
    EXPECT_NEAR(r.Halo.Contrast(), 0.0, 0.05);
}

TEST(Meter, TheAdversaryFindsSmallerBlobsThatSingleFeaturesMiss)
{
    const cv::Mat object = Ellipse_Object();
    const KxCMeterReport r = Measure(Smaller_Blobs_Inside(object), object);
    EXPECT_NEAR(r.Halo.Inside, r.Halo.Beyond, 0.03); // as much ink inside as around
    EXPECT_LT(r.Score, 0.8);
    EXPECT_GE(r.Adversary, 0.9);
    EXPECT_GT(r.Adversary, r.Score + 0.15);
    ASSERT_GE(r.Adversary_Size, 0);
    EXPECT_EQ(r.Adversary, r.Sizes[r.Adversary_Size].Adversary_AUC);
}

TEST(Meter, TheAdversaryIsTheSameOnEveryRunAndThreadCountAndLeavesOpenCVsGeneratorAlone)
{
    const cv::Mat object = Ellipse_Object(), picture = Smaller_Blobs_Inside(object);
    const int threads = cv::getNumThreads();
    cv::theRNG().state = 77;
    std::vector<KxCMeterReport> runs;
    for (int n : {1, 1, 2}) {
        cv::setNumThreads(n);
        runs.push_back(Measure(picture, object));
    }
    cv::setNumThreads(threads);
    EXPECT_EQ(cv::theRNG().state, 77u);
    for (const KxCMeterReport& r : runs)
        for (std::size_t i = 0; i < r.Sizes.size(); ++i)
            EXPECT_EQ(r.Sizes[i].Adversary_AUC, runs[0].Sizes[i].Adversary_AUC) << r.Sizes[i].Side;

    // Without the adversary the rest of the report stays as it was.
    const KxCMeterReport plain = Measure(picture, object, KxCMeterOptions{false});
    EXPECT_TRUE(std::isnan(plain.Adversary));
    EXPECT_EQ(plain.Adversary_Size, -1);
    EXPECT_EQ(plain.Score, runs[0].Score);
    EXPECT_EQ(plain.Shape.Z, runs[0].Shape.Z);
}

TEST(Meter, ASolidObjectOnAnEmptyBackgroundGivesItselfAway)
{
    const cv::Mat object = Ellipse_Object();
    const KxCMeterReport r = Measure(255 - object, object);
    EXPECT_DOUBLE_EQ(r.Score, 1.0);
    EXPECT_DOUBLE_EQ(r.Adversary, 1.0);
    for (const KxCWindowSize& s : r.Sizes) {
        EXPECT_DOUBLE_EQ(s.AUC[static_cast<int>(KxEnumFeature::Ink_Fraction)], 1.0) << s.Side;
        EXPECT_DOUBLE_EQ(s.Adversary_AUC, 1.0) << s.Side;
    }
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
    EXPECT_NE(table.find("Adversary 1.00: many features at once in"), std::string::npos) << table;
    EXPECT_NE(table.find("Halo: ink 1.00 on the object"), std::string::npos) << table;
    const nlohmann::json j = nlohmann::json::parse(Meter_Json(r));
    EXPECT_EQ(j["local"]["score"], 1.0);
    EXPECT_EQ(j["local"]["feature"], "ink_fraction");
    EXPECT_EQ(j["local"]["sizes"].size(), 3u);
    EXPECT_EQ(j["local"]["adversary"], 1.0);
    EXPECT_EQ(j["local"]["adversary_side"], r.Sizes[r.Adversary_Size].Side);
    EXPECT_EQ(j["local"]["sizes"][2]["adversary"], 1.0);
    EXPECT_EQ(j["picture"]["width"], kW);
    EXPECT_DOUBLE_EQ(j["halo"]["inside"].get<double>(), 1.0);
    EXPECT_EQ(j["shape"]["placements"], Shape_Placements);
}

TEST(Meter, AVideosFramesAreAveraged)
{
    // Two frames: the same solid object, then a picture whose local figures are not measured.
    const cv::Mat object = Ellipse_Object();
    std::vector<KxCFrameReport> frames(2);
    frames[0].Frame = 3;
    frames[0].Report = Measure(255 - object, object);
    frames[1].Frame = 4;
    frames[1].Report = frames[0].Report;
    frames[1].Report.Score = std::nan("");
    frames[1].Report.Adversary = std::nan("");
    frames[1].Report.Halo.Beyond += 0.5;
    frames[1].Report.Shape.Z += 2.0;
    const nlohmann::json j = nlohmann::json::parse(Meter_Series_Json(frames));
    ASSERT_EQ(j["frames"].size(), 2u);
    EXPECT_EQ(j["frames"][1]["frame"], 4);
    EXPECT_TRUE(j["frames"][1]["report"]["local"]["score"].is_null());
    EXPECT_TRUE(j["frames"][1]["report"]["local"]["adversary"].is_null());
    EXPECT_DOUBLE_EQ(j["mean"]["score"].get<double>(), 1.0); // over the scored frame only
    EXPECT_DOUBLE_EQ(j["mean"]["adversary"].get<double>(), 1.0);
    EXPECT_NEAR(j["mean"]["halo"].get<double>(), frames[0].Report.Halo.Contrast() + 0.25, 1e-12);
    EXPECT_NEAR(j["mean"]["z"].get<double>(), frames[0].Report.Shape.Z + 1.0, 1e-12);
    EXPECT_EQ(Meter_Mean_Line(frames).rfind("mean of 2 frames: score 1.00, adversary 1.00, halo", 0), 0u)
        << Meter_Mean_Line(frames);
    EXPECT_EQ(Meter_Line(frames[0].Report).rfind("score 1.00 (ink fraction, ", 0), 0u) << Meter_Line(frames[0].Report);
    EXPECT_NE(Meter_Line(frames[0].Report).find("), adversary 1.00 ("), std::string::npos) << Meter_Line(frames[0].Report);
    EXPECT_NE(Meter_Line(frames[1].Report).find("score -, adversary -, halo"), std::string::npos)
        << Meter_Line(frames[1].Report);
}

TEST(Meter, AnObjectWithoutWholeWindowsIsNotScoredLocally)
{
    // A bar two pixels high: no window is 95 % object, so no AUC is taken.
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::rectangle(object, cv::Rect(100, 200, 300, 2), cv::Scalar(255), cv::FILLED);
    const KxCMeterReport r = Measure(Blob_Field(2), object);
    EXPECT_TRUE(std::isnan(r.Score));
    EXPECT_TRUE(std::isnan(r.Adversary));
    EXPECT_EQ(r.Sizes[0].Object_Windows, 0u);
    EXPECT_NE(Meter_Table(r).find("Score: not measured"), std::string::npos);
    EXPECT_NE(Meter_Table(r).find("Adversary: not measured"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(Meter_Json(r));
    EXPECT_TRUE(j["local"]["score"].is_null());
    EXPECT_TRUE(j["local"]["adversary"].is_null());
    EXPECT_TRUE(j["local"]["adversary_side"].is_null());
    EXPECT_TRUE(j["local"]["feature"].is_null());
    EXPECT_TRUE(j["local"]["sizes"][0]["auc"]["ink_fraction"].is_null());
}

} // namespace
