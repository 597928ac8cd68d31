// sampler_report: how evenly and how densely the quasi-sampler places points. A
// developer's diagnostic of the sampling layer; see the help (sampler_report --help).
#include <CLI/CLI.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "output/KxPictureFiles.h"
#include "sampling/KxQuasisampler.h"
#include "sampling/KxSamplingStats.h"

namespace {

constexpr const char* kProgram = "sampler_report";
enum Exit_Code { Exit_Ok = 0, Exit_Failure = 1, Exit_Usage = 2 };
constexpr unsigned int kSubdivideLevel = 10;

/// Importance as a function of the point, over a square.
class Function_Sampler : public PelmoSampler::Quasisampler {
public:
    Function_Sampler(double side, unsigned int importance, bool ramp)
        : Quasisampler(side, side), m_Importance(importance), m_Ramp(ramp)
    {
    }
    unsigned int getImportanceAt(PelmoSampler::Point2D pt) override
    {
        return m_Ramp ? static_cast<unsigned int>(m_Importance * (pt.x / width)) : m_Importance;
    }

private:
    unsigned int m_Importance;
    bool m_Ramp;
};

std::string Fixed(double v, int digits)
{
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

/// Draws the points (y up) as black dots on white, into the columns [x0, x0 + n) of picture.
void Draw_Points(cv::Mat& picture, int x0, int n, const PelmoSampler::Quasisampler::PointList& points)
{
    cv::rectangle(picture, cv::Rect(x0, 0, n, n), cv::Scalar(255), cv::FILLED);
    for (const auto& p : points)
        cv::circle(picture, cv::Point(x0 + static_cast<int>(p.x), n - 1 - static_cast<int>(p.y)), 1, cv::Scalar(0),
                   cv::FILLED, cv::LINE_8);
}

struct Spectrum {
    cv::Mat image;              // log power, centred, 8-bit
    std::vector<double> radial; // mean power per integer radius (cycles per side)
};

/// Power spectrum |DFT|^2 / n of the points' impulse image (1 at each point's pixel).
Spectrum Power_Spectrum(int n, const PelmoSampler::Quasisampler::PointList& points)
{
    cv::Mat impulses = cv::Mat::zeros(n, n, CV_32F);
    for (const auto& p : points) impulses.at<float>(n - 1 - static_cast<int>(p.y), static_cast<int>(p.x)) += 1.0f;
    cv::Mat complex;
    cv::dft(impulses, complex, cv::DFT_COMPLEX_OUTPUT);
    cv::Mat planes[2];
    cv::split(complex, planes);
    cv::Mat power;
    cv::magnitude(planes[0], planes[1], power);
    power = power.mul(power) / std::max<double>(1.0, static_cast<double>(points.size()));

    Spectrum s;
    const int half = n / 2;
    std::vector<double> sum(half + 1, 0.0);
    std::vector<int> count(half + 1, 0);
    cv::Mat centred(n, n, CV_32F);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int fy = r <= half ? r : r - n, fx = c <= half ? c : c - n;
            const float v = power.at<float>(r, c);
            centred.at<float>((fy + n + half) % n, (fx + n + half) % n) = v;
            const int radius = static_cast<int>(std::lround(std::hypot(fx, fy)));
            if ((fx || fy) && radius <= half) {
                sum[radius] += v;
                ++count[radius];
            }
        }
    s.radial.assign(half + 1, 0.0);
    for (int k = 1; k <= half; ++k) s.radial[k] = count[k] ? sum[k] / count[k] : 0.0;
    centred.at<float>(half, half) = 0; // the mean (n points) would swamp the picture
    cv::Mat logp;
    cv::log(centred + 1.0f, logp);
    double high = 0;
    cv::minMaxLoc(logp, nullptr, &high);
    logp.convertTo(s.image, CV_8U, high > 0 ? 255.0 / high : 1.0);
    return s;
}

/// The radial average as a curve: x = frequency in cycles per hexagonal spacing (0 ... 2),
/// y = power (0 ... 3), a dashed line at 1 (random points).
cv::Mat Plot_Radial(const std::vector<double>& radial, int n, double spacing, int height)
{
    const int width = 2 * height;
    cv::Mat plot(height, width, CV_8U, cv::Scalar(255));
    const double fmax = 2.0, pmax = 3.0;
    auto to_px = [&](double f, double p) {
        return cv::Point(static_cast<int>(f / fmax * (width - 1)),
                         height - 1 - static_cast<int>(std::min(p, pmax) / pmax * (height - 1)));
    };
    for (double f = 0; f < fmax; f += 0.05) cv::line(plot, to_px(f, 1.0), to_px(f + 0.025, 1.0), cv::Scalar(160));
    cv::line(plot, to_px(1.0, 0), to_px(1.0, pmax), cv::Scalar(200)); // one cycle per spacing
    cv::Point last(-1, -1);
    for (std::size_t k = 1; k < radial.size(); ++k) {
        const double f = static_cast<double>(k) / n * spacing; // cycles per pixel x pixels per spacing
        if (f > fmax) break;
        const cv::Point p = to_px(f, radial[k]);
        if (last.x >= 0) cv::line(plot, last, p, cv::Scalar(0), 1, cv::LINE_AA);
        last = p;
    }
    return plot;
}

/// Writes image (grey or BGR) whole or not at all, as every picture of the program is written.
bool Write_Png(const std::filesystem::path& path, const cv::Mat& image)
{
    cv::Mat bgr = image;
    if (image.channels() == 1) cv::cvtColor(image, bgr, cv::COLOR_GRAY2BGR);
    const KxCStatus written = OrvaneImage::Write_Picture(path.string(), bgr);
    if (!written) std::cerr << written.Reason() << std::endl;
    return written.Ok();
}

/// What to sample and where the pictures go.
struct KxCReportOptions {
    unsigned int Importance = 25500; // 255 x density 100
    int Size = 512;
    std::string Out_Dir = "sampler-report";
};

/// Declares the options, whose help with the footer is the program's help.
void Declare_Options(CLI::App& app, KxCReportOptions& o)
{
    app.add_option("--importance", o.Importance, "importance of the constant case, the top of the ramp")
        ->check(CLI::Range(1u, 200000u))
        ->capture_default_str();
    app.add_option("--size", o.Size, "side of the square in pixels")
        ->check(CLI::Range(16, 4096))
        ->capture_default_str();
    app.add_option("--out", o.Out_Dir,
                   "folder for the pictures, created if missing: points.png (constant\n"
                   "and ramp side by side) and spectrum.png (power spectrum of the\n"
                   "constant case: 2-D, and radially averaged against frequency in\n"
                   "cycles per hexagonal spacing; 1 = random points)")
        ->type_name("DIR")
        ->check(CLI::Validator([](std::string& dir) { return dir.empty() ? "needs a folder" : std::string(); }, ""))
        ->capture_default_str();
    app.footer(
        "Samples a square of --size pixels a side with the hierarchical tile quasi-sampler\n"
        "(subdivide level 10, as the splat sampler does) twice: with the constant --importance,\n"
        "and with a ramp from 0 at the left edge to that importance at the right edge. For each\n"
        "it prints the point count against the expected 0.1 x importance per square, and the\n"
        "mean and the smallest nearest-neighbour distance relative to the spacing of a hexagonal\n"
        "lattice of the same density, d = sqrt(2 A / (sqrt(3) n)) (random points give about 0.47,\n"
        "good blue noise 0.75 and more). Only points at least 2 d inside the square are measured;\n"
        "for the ramp d is the local spacing that the importance at each point asks for (density\n"
        "0.1 x importance / size^2).\n\n"
        "The last line reads: points=N expected=E mean_nn_rel=X min_rel=Y (constant case).\n\n"
        "Exit status: 0 success, 1 the pictures cannot be written, 2 usage error.");
}

/// The point count an importance asks for over the whole square.
double Expected_Points(double importance)
{
    return 0.1 * importance;
}

/// The points the quasi-sampler places over the square, for the constant importance or the ramp.
PelmoSampler::Quasisampler::PointList Sample(const KxCReportOptions& o, bool ramp)
{
    PelmoSampler::Quasisampler::PointList points;
    Function_Sampler sampler(o.Size, o.Importance, ramp);
    sampler.getSamplingPoints(points, kSubdivideLevel);
    return points;
}

/// Count and evenness of the constant case, which has one spacing for the whole square.
PelmoSampler::SpacingStats Report_Constant(const KxCReportOptions& o,
                                           const PelmoSampler::Quasisampler::PointList& points, double spacing)
{
    const double side = o.Size, expected = Expected_Points(o.Importance);
    const PelmoSampler::SpacingStats cs = PelmoSampler::uniformSpacingStats(points, side, side, 2.0);
    std::cout << "Constant importance " << o.Importance << " over " << o.Size << " x " << o.Size << ":\n"
              << "  points " << points.size() << ", expected " << expected << " (0.1 x importance), ratio "
              << Fixed(expected > 0 ? points.size() / expected : 0.0, 3) << "\n"
              << "  nearest-neighbour distance / hexagonal spacing (d = " << Fixed(spacing, 2) << " px, "
              << cs.count << " points 2 d inside): mean " << Fixed(cs.mean_rel, 3) << ", min "
              << Fixed(cs.min_rel, 3) << "\n";
    return cs;
}

/// Count and evenness of the ramp, against the local spacing the importance asks for.
void Report_Ramp(const KxCReportOptions& o, const PelmoSampler::Quasisampler::PointList& points)
{
    const double side = o.Size, expected = Expected_Points(o.Importance) / 2; // the ramp's mean is half
    const double per_importance = Expected_Points(1) / (side * side); // points per pixel and unit of importance
    const PelmoSampler::SpacingStats rs = PelmoSampler::spacingStats(
        points, side, side,
        [&](const PelmoSampler::Point2D& p) {
            const double local = o.Importance * (p.x / side) * per_importance;
            return local > 0 ? std::sqrt(2.0 / (std::sqrt(3.0) * local)) : 0.0;
        },
        2.0);
    std::cout << "Ramp importance 0 ... " << o.Importance << " from left to right:\n"
              << "  points " << points.size() << ", expected " << expected << ", ratio "
              << Fixed(expected > 0 ? points.size() / expected : 0.0, 3) << "\n"
              << "  nearest-neighbour distance / local hexagonal spacing (" << rs.count
              << " points 2 local spacings inside): mean " << Fixed(rs.mean_rel, 3) << ", min "
              << Fixed(rs.min_rel, 3) << "\n";
}

/// Writes points.png and spectrum.png into the folder, made if missing; false (reported) on failure.
bool Write_Pictures(const std::filesystem::path& dir, int n, const PelmoSampler::Quasisampler::PointList& constant,
                    const PelmoSampler::Quasisampler::PointList& ramp, const Spectrum& spectrum, double spacing)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << kProgram << ": cannot create folder '" << dir.string() << "'"
                  << (ec ? ": " + ec.message() : std::string()) << std::endl;
        return false;
    }
    cv::Mat points_picture(n, 2 * n + 8, CV_8U, cv::Scalar(128));
    Draw_Points(points_picture, 0, n, constant);
    Draw_Points(points_picture, n + 8, n, ramp);
    const cv::Mat plot = Plot_Radial(spectrum.radial, n, spacing, n);
    cv::Mat spectrum_picture(n, n + 8 + plot.cols, CV_8U, cv::Scalar(128));
    spectrum.image.copyTo(spectrum_picture(cv::Rect(0, 0, n, n)));
    plot.copyTo(spectrum_picture(cv::Rect(n + 8, 0, plot.cols, plot.rows)));
    for (const auto& [name, image] : {std::pair<const char*, const cv::Mat*>{"points.png", &points_picture},
                                      std::pair<const char*, const cv::Mat*>{"spectrum.png", &spectrum_picture}}) {
        if (!Write_Png(dir / name, *image)) {
            std::cerr << kProgram << ": cannot write '" << (dir / name).string() << "'" << std::endl;
            return false;
        }
    }
    return true;
}

/// Mean radial power below half a cycle per spacing (blue noise keeps it low; random points give 1).
double Low_Frequency_Power(const Spectrum& spectrum, int n, double spacing)
{
    double low = 0;
    int count = 0;
    for (std::size_t k = 1; k < spectrum.radial.size(); ++k)
        if (static_cast<double>(k) / n * spacing < 0.5) {
            low += spectrum.radial[k];
            ++count;
        }
    return count ? low / count : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Rates how evenly and how densely the quasi-sampler places points.", kProgram);
    KxCReportOptions o;
    Declare_Options(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << kProgram << ": " << e.what() << "\nTry '" << kProgram << " --help'." << std::endl;
        return Exit_Usage;
    }
    const PelmoSampler::Quasisampler::PointList constant = Sample(o, false), ramp = Sample(o, true);
    const double area = static_cast<double>(o.Size) * o.Size;
    const double spacing = PelmoSampler::hexSpacing(area, static_cast<double>(constant.size()));
    const PelmoSampler::SpacingStats cs = Report_Constant(o, constant, spacing);
    Report_Ramp(o, ramp);
    const Spectrum spectrum = Power_Spectrum(o.Size, constant);
    const std::filesystem::path dir(o.Out_Dir);
    if (!Write_Pictures(dir, o.Size, constant, ramp, spectrum, spacing)) return Exit_Failure;
    std::cout << "Radial power spectrum (constant): mean power below 0.5 cycles per spacing "
              << Fixed(Low_Frequency_Power(spectrum, o.Size, spacing), 3) << " (random points: 1)\n"
              << "Wrote " << (dir / "points.png").string() << " and " << (dir / "spectrum.png").string() << "\n";
    std::cout << "points=" << constant.size() << " expected=" << Expected_Points(o.Importance)
              << " mean_nn_rel=" << Fixed(cs.mean_rel, 3) << " min_rel=" << Fixed(cs.min_rel, 3) << std::endl;
    return Exit_Ok;
}
