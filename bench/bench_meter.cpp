// The camouflage meter on a field of random ink blobs with an elliptic object of
// 59 % of the view's width, as large as a model in the default view: the whole
// measure with and without the learned adversary at 640 x 480 and 1024 x 768,
// and parts alone at 1024 x 768 (the adversary's per-pixel maps, its forests on
// the smallest windows, the halo, the shape figure).
#include <benchmark/benchmark.h>

#include <random>

#include <opencv2/imgproc.hpp>

#include "meter/KxAdversary.h"
#include "meter/KxCamoMeter.h"
#include "meter/KxInk.h"
#include "meter/KxObjectView.h"
#include "meter/KxTextureVector.h"
#include "meter/KxWindowClasses.h"

namespace {

using namespace OrvaneImage;

/// Random blobs, about as many per pixel at every size (6000 at 1024 x 768).
cv::Mat Blob_Picture(cv::Size view)
{
    cv::Mat picture(view, CV_8UC3, cv::Scalar(255, 255, 255));
    std::mt19937 gen(1);
    const int count = static_cast<int>(6000.0 * view.area() / (1024 * 768));
    for (int i = 0; i < count; ++i)
        cv::circle(picture, cv::Point(gen() % view.width, gen() % view.height), 3 + gen() % 8,
                   cv::Scalar(0, 0, 0), cv::FILLED);
    return picture;
}

cv::Mat Object_Image(cv::Size view)
{
    cv::Mat object(view, CV_8UC1, cv::Scalar(0));
    const cv::Size axes(view.width * 300 / 1024, view.height * 225 / 768);
    cv::ellipse(object, cv::Point(view.width / 2, view.height / 2), axes, 0, 0, 360, cv::Scalar(255), cv::FILLED);
    return object;
}

/// Arguments: width, height, 1 with the adversary or 0 without.
void BM_Meter_Whole(benchmark::State& state)
{
    const cv::Size view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const cv::Mat picture = Blob_Picture(view), object = Object_Image(view);
    KxCMeterOptions options;
    options.Adversary = state.range(2) != 0;
    KxCMeterReport report;
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(Measure_Camouflage(picture, object, report, error, options));
    state.counters["score"] = report.Score;
    state.counters["adversary"] = report.Adversary;
}
BENCHMARK(BM_Meter_Whole)
    ->ArgNames({"w", "h", "adversary"})
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->MeasureProcessCPUTime() // the CPU time of every thread: the figure least moved by other work on the machine
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

const cv::Size kView(1024, 768);

/// The texture vectors of the smallest windows (the most numerous) of one class, as many as
/// the adversary looks at.
cv::Mat Smallest_Rows(const cv::Mat& ink, bool object_class)
{
    const KxCObjectView object(Object_Image(kView));
    const KxCWindowClasses classes =
        Classify_Windows(object, static_cast<int>(std::lround(Window_Fractions[0] * object.Size())));
    const std::vector<cv::Rect>& windows = object_class ? classes.Object : classes.Background;
    const KxCInkMeasure single(ink);
    const KxCTextureMeasure texture(ink);
    const std::size_t rows = std::min(windows.size(), Adversary_Max_Windows);
    cv::Mat vectors(static_cast<int>(rows), Texture_Length, CV_32F);
    for (std::size_t i = 0; i < rows; ++i) {
        const cv::Rect& w = windows[i * windows.size() / rows];
        texture.Vector(w, single.Features(w), vectors.ptr<float>(static_cast<int>(i)));
    }
    return vectors;
}

void BM_Meter_Texture_Maps(benchmark::State& state)
{
    const cv::Mat ink = Ink_Image(Blob_Picture(kView));
    for (auto _ : state) KxCTextureMeasure texture(ink);
}
BENCHMARK(BM_Meter_Texture_Maps)->Unit(benchmark::kMillisecond);

/// The adversary's five forests on the smallest windows.
void BM_Meter_Forests(benchmark::State& state)
{
    const cv::Mat ink = Ink_Image(Blob_Picture(kView));
    const cv::Mat on = Smallest_Rows(ink, true), off = Smallest_Rows(ink, false);
    for (auto _ : state) benchmark::DoNotOptimize(Adversary_AUC(on, off));
    state.counters["windows"] = on.rows + off.rows;
}
BENCHMARK(BM_Meter_Forests)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Meter_Shape(benchmark::State& state)
{
    const cv::Mat ink = Ink_Image(Blob_Picture(kView));
    const KxCObjectView object(Object_Image(kView));
    for (auto _ : state) benchmark::DoNotOptimize(Measure_Shape(ink, object));
}
BENCHMARK(BM_Meter_Shape)->Unit(benchmark::kMillisecond);

void BM_Meter_Halo(benchmark::State& state)
{
    const cv::Mat ink = Ink_Image(Blob_Picture(kView));
    const KxCObjectView object(Object_Image(kView));
    for (auto _ : state) benchmark::DoNotOptimize(Measure_Halo(ink, object));
}
BENCHMARK(BM_Meter_Halo)->Unit(benchmark::kMillisecond);

} // namespace
