#include "meter/KxTextureVector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace OrvaneImage {

namespace {

constexpr int kPattern_Samples = 8;

/// The pattern bin of each 8-bit code of samples: the number of ink samples when they
/// form one arc (at most two changes around the circle), else 9.
std::array<unsigned char, 256> Arc_Bins()
{
    std::array<unsigned char, 256> bins{};
    for (int code = 0; code < 256; ++code) {
        int changes = 0, ones = 0;
        for (int k = 0; k < kPattern_Samples; ++k) {
            const int bit = (code >> k) & 1, next = (code >> ((k + 1) % kPattern_Samples)) & 1;
            changes += bit != next;
            ones += bit;
        }
        bins[code] = static_cast<unsigned char>(changes <= 2 ? ones : kPattern_Samples + 1);
    }
    return bins;
}

/// Every pixel's pattern bin at one radius: its 8 samples in the compass directions, r pixels
/// away along each axis (the picture's edge repeated beyond it), as an arc bin, plus 10 when
/// the centre itself is ink.
cv::Mat Pattern_Map(const cv::Mat& ink, int r)
{
    static const std::array<unsigned char, 256> bins = Arc_Bins();
    static const int dx[kPattern_Samples] = {1, 1, 0, -1, -1, -1, 0, 1}; // counter-clockwise from east
    static const int dy[kPattern_Samples] = {0, -1, -1, -1, 0, 1, 1, 1};
    cv::Mat padded, map(ink.size(), CV_8UC1);
    cv::copyMakeBorder(ink, padded, r, r, r, r, cv::BORDER_REPLICATE);
    for (int y = 0; y < ink.rows; ++y) {
        const unsigned char* rows[3] = {padded.ptr(y) + r, padded.ptr(y + r) + r, padded.ptr(y + 2 * r) + r};
        unsigned char* out = map.ptr(y);
        for (int x = 0; x < ink.cols; ++x) {
            int code = 0;
            for (int k = 0; k < kPattern_Samples; ++k) code |= rows[1 + dy[k]][x + r * dx[k]] << k;
            out[x] = static_cast<unsigned char>(bins[code] + (rows[1][x] ? Pattern_Bins / 2 : 0));
        }
    }
    return map;
}

/// The bin of value among bins whose upper edges are given (the last bin takes the rest).
template <class T, std::size_t N>
int Bin(T value, const T (&edges)[N])
{
    return static_cast<int>(std::upper_bound(edges, edges + N, value) - edges);
}

/// Standard deviation of the 4-connected blob areas of a window of ink (0 without blobs).
double Blob_Area_Spread(const cv::Mat& window)
{
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(window, labels, stats, centroids, 4, CV_32S) - 1;
    if (n <= 0) return 0.0;
    double sum = 0, square_sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double area = stats.at<int>(i, cv::CC_STAT_AREA);
        sum += area;
        square_sum += area * area;
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, square_sum / n - mean * mean));
}

/// Shares of a window's spectral energy (its mean removed) in the bands; 0 for a flat window.
void Spectrum_Shares(const cv::Mat& window, float* out)
{
    cv::Mat f, spectrum;
    window.convertTo(f, CV_32F);
    f -= cv::mean(f)[0];
    cv::dft(f, spectrum, cv::DFT_COMPLEX_OUTPUT);
    double energy[Spectrum_Bands] = {};
    for (int v = 0; v < spectrum.rows; ++v) {
        const double fv = static_cast<double>(std::min(v, spectrum.rows - v)) / spectrum.rows;
        const cv::Vec2f* row = spectrum.ptr<cv::Vec2f>(v);
        for (int u = 0; u < spectrum.cols; ++u) {
            const double fu = static_cast<double>(std::min(u, spectrum.cols - u)) / spectrum.cols;
            energy[Bin(std::hypot(fu, fv), Spectrum_Band_Edges)] += static_cast<double>(row[u][0]) * row[u][0] + static_cast<double>(row[u][1]) * row[u][1];
        }
    }
    double total = 0;
    for (double e : energy) total += e;
    for (int b = 0; b < Spectrum_Bands; ++b) out[b] = total > 0 ? static_cast<float>(energy[b] / total) : 0.0f;
}

} // namespace

KxCTextureMeasure::KxCTextureMeasure(const cv::Mat& ink) : m_Ink(ink)
{
    // The 5 x 5 mask's distances are within 2 % of the exact ones, at a third of their time.
    cv::distanceTransform(ink, m_Ink_Depth, cv::DIST_L2, cv::DIST_MASK_5);
    cv::distanceTransform(1 - ink, m_Paper_Depth, cv::DIST_L2, cv::DIST_MASK_5);

    // Orientations of the ink's boundaries, from its gradients after a light blur that turns
    // the pixel staircase into smooth edges.
    cv::Mat soft, gx, gy, angle;
    ink.convertTo(soft, CV_32F);
    cv::GaussianBlur(soft, soft, cv::Size(0, 0), 1.0);
    cv::Sobel(soft, gx, CV_32F, 1, 0);
    cv::Sobel(soft, gy, CV_32F, 0, 1);
    cv::cartToPolar(gx, gy, m_Strength, angle);
    m_Orientation.create(ink.size(), CV_8UC1);
    for (int y = 0; y < ink.rows; ++y) {
        const float* a = angle.ptr<float>(y);
        unsigned char* bin = m_Orientation.ptr(y);
        for (int x = 0; x < ink.cols; ++x)
            bin[x] = static_cast<unsigned char>(static_cast<int>(a[x] * (Orientation_Bins / M_PI)) % Orientation_Bins);
    }

    for (int i = 0; i < 2; ++i) m_Patterns[i] = Pattern_Map(ink, Pattern_Radii[i]);
}

void KxCTextureMeasure::Vector(const cv::Rect& r, const KxCFeatures& single, float* out) const
{
    for (int k = 0; k < Feature_Count; ++k) *out++ = static_cast<float>(single[k]);
    *out++ = static_cast<float>(Blob_Area_Spread(m_Ink(r)));

    double depth_sum[2] = {}, strength_sum = 0, orientation[Orientation_Bins] = {};
    float depth_max[2] = {};
    int count[2] = {}, depths[2][Depth_Bins] = {}, patterns[2][Pattern_Bins] = {};
    for (int y = r.y; y < r.y + r.height; ++y) {
        const unsigned char* ink = m_Ink.ptr<unsigned char>(y);
        const float* depth[2] = {m_Ink_Depth.ptr<float>(y), m_Paper_Depth.ptr<float>(y)};
        const unsigned char* bin = m_Orientation.ptr<unsigned char>(y);
        const float* strength = m_Strength.ptr<float>(y);
        const unsigned char* pattern[2] = {m_Patterns[0].ptr<unsigned char>(y), m_Patterns[1].ptr<unsigned char>(y)};
        for (int x = r.x; x < r.x + r.width; ++x) {
            const int c = ink[x] ? 0 : 1; // 0: ink, 1: paper
            depth_sum[c] += depth[c][x];
            depth_max[c] = std::max(depth_max[c], depth[c][x]);
            ++depths[c][Bin(depth[c][x], Depth_Bin_Edges)];
            ++count[c];
            orientation[bin[x]] += strength[x];
            strength_sum += strength[x];
            ++patterns[0][pattern[0][x]];
            ++patterns[1][pattern[1][x]];
        }
    }
    // Area per boundary pixel, of ink and of paper: a stroke width that does not grow with the amount of ink.
    const double ink = single[static_cast<int>(KxEnumFeature::Ink_Fraction)];
    const double edges = single[static_cast<int>(KxEnumFeature::Edge_Density)];
    const double per_edge[2] = {edges > 0 ? ink / edges : 0.0, edges > 0 ? (1.0 - ink) / edges : 0.0};
    for (int c = 0; c < 2; ++c) {
        *out++ = static_cast<float>(per_edge[c]);
        *out++ = count[c] > 0 ? static_cast<float>(depth_sum[c] / count[c]) : 0.0f;
        *out++ = depth_max[c];
        for (int n : depths[c]) *out++ = count[c] > 0 ? static_cast<float>(static_cast<double>(n) / count[c]) : 0.0f;
    }
    for (double o : orientation) *out++ = strength_sum > 0 ? static_cast<float>(o / strength_sum) : 0.0f;
    const double area = static_cast<double>(r.area());
    for (const auto& histogram : patterns)
        for (int n : histogram) *out++ = static_cast<float>(n / area);
    Spectrum_Shares(m_Ink(r), out);
}

} // namespace OrvaneImage
