// The camouflage meter on a 1024 x 768 picture: a field of random ink blobs
// with an object of 600 x 450 pixels, as large as a model in the default view.
// The whole measure, and its local, halo and shape parts alone.
#include <benchmark/benchmark.h>

#include <random>

#include <opencv2/imgproc.hpp>

#include "meter/KxCamoMeter.h"
#include "meter/KxInk.h"
#include "meter/KxObjectView.h"

namespace {

constexpr int kW = 1024, kH = 768;

cv::Mat Blob_Picture()
{
    cv::Mat picture(kH, kW, CV_8UC3, cv::Scalar(255, 255, 255));
    std::mt19937 gen(1);
    for (int i = 0; i < 6000; ++i)
        cv::circle(picture, cv::Point(gen() % kW, gen() % kH), 3 + gen() % 8, cv::Scalar(0, 0, 0), cv::FILLED);
    return picture;
}

cv::Mat Object_Image()
{
    cv::Mat object(kH, kW, CV_8UC1, cv::Scalar(0));
    cv::ellipse(object, cv::Point(kW / 2, kH / 2), cv::Size(300, 225), 0, 0, 360, cv::Scalar(255), cv::FILLED);
    return object;
}

void BM_Meter_Whole(benchmark::State& state)
{
    const cv::Mat picture = Blob_Picture(), object = Object_Image();
    OrvaneImage::KxCMeterReport report;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(OrvaneImage::Measure_Camouflage(picture, object, report, error));
    state.counters["score"] = report.Score;
}
BENCHMARK(BM_Meter_Whole)->Unit(benchmark::kMillisecond);

void BM_Meter_Shape(benchmark::State& state)
{
    const cv::Mat ink = OrvaneImage::Ink_Image(Blob_Picture());
    const OrvaneImage::KxCObjectView object(Object_Image());
    for (auto _ : state) benchmark::DoNotOptimize(OrvaneImage::Measure_Shape(ink, object));
}
BENCHMARK(BM_Meter_Shape)->Unit(benchmark::kMillisecond);

void BM_Meter_Halo(benchmark::State& state)
{
    const cv::Mat ink = OrvaneImage::Ink_Image(Blob_Picture());
    const OrvaneImage::KxCObjectView object(Object_Image());
    for (auto _ : state) benchmark::DoNotOptimize(OrvaneImage::Measure_Halo(ink, object));
}
BENCHMARK(BM_Meter_Halo)->Unit(benchmark::kMillisecond);

} // namespace
