#include "image/KxQuilting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <opencv2/imgproc.hpp>
#include <tbb/parallel_invoke.h>

#include "util/KxRandom.h"
#include "util/KxCostMeter.h"

namespace OrvaneImage {

namespace {

enum : unsigned char { Open = 0, Fixed = 1, Filled = 2, Context = 3 };

/// The pixels of a binary image (8-bit, non-zero = set) packed 64 to a word, row by row, read
/// back 64 at a time from any column.
class KxCBitRows {
public:
    explicit KxCBitRows(const cv::Mat& bits) : m_Words((bits.cols + 63) / 64 + 1)
    {
        m_Data.assign(static_cast<std::size_t>(bits.rows) * m_Words, 0);
        for (int y = 0; y < bits.rows; ++y) {
            const unsigned char* row = bits.ptr<unsigned char>(y);
            std::uint64_t* out = &m_Data[static_cast<std::size_t>(y) * m_Words];
            for (int x = 0; x < bits.cols; ++x)
                if (row[x]) out[x / 64] |= std::uint64_t(1) << (x % 64);
        }
    }

    /// Pixels x ... x + 63 of row y: bit i is pixel x + i (0 past the row's end).
    std::uint64_t Word(int y, int x) const
    {
        const std::uint64_t* row = &m_Data[static_cast<std::size_t>(y) * m_Words];
        const int k = x / 64, shift = x % 64;
        if (k + 1 >= m_Words) return k < m_Words ? row[k] >> shift : 0;
        return shift == 0 ? row[k] : (row[k] >> shift) | (row[k + 1] << (64 - shift));
    }

private:
    int m_Words; ///< words a row, one more than the pixels need
    std::vector<std::uint64_t> m_Data;
};

/// A tile's known pixels as bit rows of Words words each: their values, and which of them are
/// filled by earlier tiles or context.
struct KxCTileBits {
    int Words = 0;
    std::vector<std::uint64_t> Value, Filled, Context;
};

/// A uniform index below n (n below 2^30) from the shared generator.
std::size_t Random_Index(std::size_t n)
{
    const unsigned long r = (static_cast<unsigned long>(KxUtils::Rand()) << 15) | KxUtils::Rand();
    return static_cast<std::size_t>(r % n);
}

/// The cheapest path through cost (rows x cols) from row 0 to the last row, moving at most one
/// column a row; the column of the path in every row. Ties keep the lower column.
std::vector<int> Cheapest_Path(const cv::Mat& cost)
{
    cv::Mat total = cost.clone();
    for (int r = 1; r < total.rows; ++r)
        for (int c = 0; c < total.cols; ++c) {
            float best = total.at<float>(r - 1, c);
            if (c > 0) best = std::min(best, total.at<float>(r - 1, c - 1));
            if (c + 1 < total.cols) best = std::min(best, total.at<float>(r - 1, c + 1));
            total.at<float>(r, c) += best;
        }
    std::vector<int> path(total.rows);
    const float* last = total.ptr<float>(total.rows - 1);
    path.back() = static_cast<int>(std::min_element(last, last + total.cols) - last);
    for (int r = total.rows - 2; r >= 0; --r) {
        const int c = path[r + 1];
        int best = c;
        for (int d : {c - 1, c + 1})
            if (d >= 0 && d < total.cols && total.at<float>(r, d) < total.at<float>(r, best)) best = d;
        path[r] = best;
    }
    return path;
}

/// The strip w wide along one side of image (0 left, 1 right, 2 bottom row 0, 3 top), turned so
/// that its rows run along the side and its columns inwards from it.
cv::Mat Strip(const cv::Mat& image, int side, int w)
{
    cv::Mat strip;
    switch (side) {
    case 0: strip = image.colRange(0, w).clone(); break;
    case 1: cv::flip(image.colRange(image.cols - w, image.cols), strip, 1); break;
    case 2: cv::transpose(image.rowRange(0, w), strip); break;
    default: cv::transpose(image.rowRange(image.rows - w, image.rows), strip); cv::flip(strip, strip, 1); break;
    }
    return strip;
}

/// Marks in keep the pixels between the side of the tile and the cheapest seam through the
/// strip w wide along it (see Strip), where the earlier tile's pixels stay.
void Keep_Beyond_Seam(const cv::Mat& cost, int side, int w, cv::Mat& keep)
{
    const std::vector<int> path = Cheapest_Path(Strip(cost, side, w));
    for (int i = 0; i < static_cast<int>(path.size()); ++i)
        for (int k = 0; k < path[i]; ++k) {
            const int r = side == 0 || side == 1 ? i : side == 2 ? k : cost.rows - 1 - k;
            const int c = side == 0 ? k : side == 1 ? cost.cols - 1 - k : i;
            keep.at<unsigned char>(r, c) = 1;
        }
}

class KxCQuilter {
public:
    KxCQuilter(const KxCQuiltInput& in, const KxCQuiltOptions& options, KxCQuilt& result)
        : m_Options(options), m_Result(result)
    {
        // The picture's state and the patches' sources are independent: one core each.
        tbb::parallel_invoke([&] { Prepare_State(in); }, [&] { Prepare_Sources(in); });
        m_Cell = std::max(1, options.Patch / 4);
        m_Uses = cv::Mat(in.Ink.rows / m_Cell + 1, in.Ink.cols / m_Cell + 1, CV_32SC1, cv::Scalar(0));
    }

    bool Run()
    {
        if (m_Sources.empty()) return false;
        for (const cv::Rect& tile : Tiles_Outward()) Fill_Tile(tile);
        Collect_Ink();
        return true;
    }

private:
    /// Each pixel's state and first value (fixed, context, an earlier quilt's or open), the
    /// filled part's ink, and the object's ink share, in one pass over the picture.
    void Prepare_State(const KxCQuiltInput& in)
    {
        const cv::Mat& ink = in.Ink;
        const bool carried = !in.Filled.empty();
        m_State = cv::Mat(ink.size(), CV_8UC1);
        m_Result.Picture = cv::Mat(ink.size(), CV_8UC1);
        m_Owner = cv::Mat(ink.size(), CV_32SC1, cv::Scalar(-1));
        long filled_count = 0, filled_ink = 0, object_count = 0, object_ink = 0;
        for (int y = 0; y < ink.rows; ++y) {
            const unsigned char *inked = ink.ptr<unsigned char>(y), *fixed = in.Fixed.ptr<unsigned char>(y),
                                *context = in.Context.ptr<unsigned char>(y), *source = in.Source.ptr<unsigned char>(y),
                                *earlier = carried ? in.Filled.ptr<unsigned char>(y) : nullptr;
            unsigned char *state = m_State.ptr<unsigned char>(y), *picture = m_Result.Picture.ptr<unsigned char>(y);
            for (int x = 0; x < ink.cols; ++x) {
                const bool is_ink = inked[x] != 0;
                state[x] = fixed[x] ? (context[x] ? Context : Fixed) : Open;
                picture[x] = fixed[x] && is_ink;
                // An earlier quilt's pixels: filled already, and counted in the filled part's ink.
                if (earlier && earlier[x] && !fixed[x]) {
                    state[x] = Filled;
                    picture[x] = is_ink;
                    ++filled_count;
                    filled_ink += is_ink;
                }
                // The object's ink share: over the source and the context, which together are
                // the object but where its outline shows (an object's rim is often lighter
                // than its inside).
                if (source[x] || context[x]) {
                    ++object_count;
                    object_ink += is_ink;
                }
            }
        }
        m_Filled_Count = static_cast<double>(filled_count);
        m_Filled_Ink = static_cast<double>(filled_ink);
        m_Result.Source_Ink = object_count > 0 ? object_ink / static_cast<double>(object_count) : 0.0;
    }

    /// The patches' sources: the picture's ink, resized when the filled texture is to be finer
    /// or coarser, and the corners of the patches lying wholly in the source region.
    void Prepare_Sources(const KxCQuiltInput& in)
    {
        cv::Mat source = in.Source != 0;
        m_Ink = in.Ink != 0;
        if (m_Options.Scale != 1.0) {
            const cv::Size size(std::max(1, static_cast<int>(std::lround(in.Ink.cols * m_Options.Scale))),
                                std::max(1, static_cast<int>(std::lround(in.Ink.rows * m_Options.Scale))));
            cv::resize(m_Ink, m_Ink, size, 0, 0, cv::INTER_AREA);
            m_Ink = m_Ink >= 128;
            cv::resize(source, source, size, 0, 0, cv::INTER_AREA);
            source = source == 255;
        }
        m_Ink /= 255;
        m_Bits = KxCBitRows(m_Ink);
        const int patch = m_Options.Patch;
        m_Sources = Quilt_Sources(source, patch, patch >= 24 ? 2 : 1, m_Options.Source_Coverage);
        cv::Mat sum;
        cv::integral(m_Ink, sum, CV_32S);
        for (const cv::Point& s : m_Sources)
            m_Source_Share.push_back((sum.at<int>(s.y + patch, s.x + patch) - sum.at<int>(s.y, s.x + patch) -
                                      sum.at<int>(s.y + patch, s.x) + sum.at<int>(s.y, s.x)) /
                                     double(patch * patch));
    }

    /// The tiles over the picture, in rows of random offsets, nearest to the fixed region first,
    /// so that the quilt grows out of the fixed part and every tile meets pixels already there.
    std::vector<cv::Rect> Tiles_Outward() const
    {
        const int patch = m_Options.Patch;
        const int step = patch - std::clamp(m_Options.Overlap, 0, patch / 2);
        // The distances at the tiles' centres, from a picture a quarter tile to a pixel.
        const int cell = std::max(1, step / 4);
        cv::Mat open, distance;
        cv::resize(m_State == Open, open, cv::Size((m_State.cols + cell - 1) / cell, (m_State.rows + cell - 1) / cell), 0,
                   0, cv::INTER_AREA);
        cv::distanceTransform(open == 255, distance, cv::DIST_L2, 3);
        std::vector<std::pair<float, cv::Rect>> tiles;
        const cv::Rect picture(0, 0, m_State.cols, m_State.rows);
        // Each row starts at a random offset, as bricks are laid: seams that line up in columns
        // would draw a grid over the background.
        for (int y = 0; y < m_State.rows; y += step)
            for (int x = -static_cast<int>(Random_Index(static_cast<std::size_t>(step))); x < m_State.cols; x += step) {
                const cv::Rect tile = cv::Rect(x, y, patch, patch) & picture;
                if (tile.empty()) continue;
                const cv::Point centre((tile.x + tile.width / 2) / cell, (tile.y + tile.height / 2) / cell);
                tiles.emplace_back(std::round(distance.at<float>(centre)), tile);
            }
        std::stable_sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<cv::Rect> order;
        for (const auto& t : tiles) order.push_back(t.second);
        return order;
    }

    /// Pixels of rect that are not fixed and not yet filled.
    int Open_Pixels(const cv::Rect& rect) const
    {
        int open = 0;
        for (int r = rect.y; r < rect.br().y; ++r) {
            const unsigned char* state = m_State.ptr<unsigned char>(r);
            for (int c = rect.x; c < rect.br().x; ++c) open += state[c] == Open;
        }
        return open;
    }

    /// The tile's known pixels as bit rows: their values, and which are filled or context.
    KxCTileBits Tile_Bits(const cv::Rect& rect) const
    {
        KxCTileBits t;
        t.Words = (rect.width + 63) / 64;
        const std::size_t n = static_cast<std::size_t>(rect.height) * t.Words;
        t.Value.assign(n, 0);
        t.Filled.assign(n, 0);
        t.Context.assign(n, 0);
        for (int r = 0; r < rect.height; ++r) {
            const unsigned char* state = m_State.ptr<unsigned char>(rect.y + r) + rect.x;
            const unsigned char* picture = m_Result.Picture.ptr<unsigned char>(rect.y + r) + rect.x;
            for (int c = 0; c < rect.width; ++c) {
                if (state[c] != Filled && state[c] != Context) continue;
                const std::size_t w = static_cast<std::size_t>(r) * t.Words + c / 64;
                const std::uint64_t bit = std::uint64_t(1) << (c % 64);
                (state[c] == Filled ? t.Filled : t.Context)[w] |= bit;
                if (picture[c]) t.Value[w] |= bit;
            }
        }
        return t;
    }

    /// The error of the source patch at s against the tile's known pixels, plus the reuse cost;
    /// stops adding once it passes bound.
    double Error(std::size_t s, const KxCTileBits& t, double bound) const
    {
        const cv::Point& p = m_Sources[s];
        double error = 0.0;
        if (m_Options.Reuse_Weight > 0.0) error += m_Options.Reuse_Weight * m_Options.Patch * Uses_Near(p);
        const double context = m_Options.Context_Weight;
        const int rows = static_cast<int>(t.Value.size()) / t.Words;
        for (int r = 0; r < rows && error <= bound; ++r)
            for (int k = 0; k < t.Words; ++k) {
                const std::size_t w = static_cast<std::size_t>(r) * t.Words + k;
                const std::uint64_t differ = m_Bits.Word(p.y + r, p.x + 64 * k) ^ t.Value[w];
                error += __builtin_popcountll(differ & t.Filled[w]) + context * __builtin_popcountll(differ & t.Context[w]);
            }
        return error;
    }

    /// How often patches starting within about a quarter patch of s were used.
    int Uses_Near(const cv::Point& s) const
    {
        const int cx = s.x / m_Cell, cy = s.y / m_Cell;
        int uses = 0;
        for (int y = std::max(0, cy - 1); y <= std::min(m_Uses.rows - 1, cy + 1); ++y)
            for (int x = std::max(0, cx - 1); x <= std::min(m_Uses.cols - 1, cx + 1); ++x) uses += m_Uses.at<int>(y, x);
        return uses;
    }

    /// Draws the candidates and picks one within the tolerance of the best.
    std::size_t Choose(const cv::Rect& rect, int open) const
    {
        const KxCTileBits known = Tile_Bits(rect);
        const int count = std::max(1, m_Options.Candidates);
        std::vector<std::pair<double, std::size_t>> scored;
        double best = std::numeric_limits<double>::max();
        auto bound_of = [this](double b) { return b * (1.0 + m_Options.Tolerance) + 0.5; };
        for (int i = 0; i < count; ++i) {
            const std::size_t s = Random_Index(m_Sources.size());
            const double e = Error(s, known, bound_of(best));
            best = std::min(best, e);
            scored.emplace_back(e, s);
        }
        const double bound = bound_of(best);
        std::vector<std::size_t> good;
        for (const auto& [e, s] : scored)
            if (e <= bound) good.push_back(s);
        if (KxUtils::Rand_Unit() < m_Options.Density_Pull) {
            // Of those, the ones that bring the filled part's ink nearer the target's share; a
            // random one of them, for always taking the nearest would repeat one patch.
            const double target = m_Options.Ink_Ratio * m_Result.Source_Ink;
            const double excess = m_Filled_Ink - target * m_Filled_Count;
            std::vector<std::size_t> nearer;
            for (std::size_t s : good)
                if (std::abs(excess + open * (m_Source_Share[s] - target)) < std::abs(excess)) nearer.push_back(s);
            if (!nearer.empty()) good.swap(nearer);
        }
        return good[Random_Index(good.size())];
    }

    /// For each pixel of rect: 1 where the new patch shows, 0 where what is there stays.
    /// For each pixel of rect: 1 where the new patch shows, 0 where what is there stays. Along
    /// each side whose strip holds pixels of earlier tiles, the seam runs where the two differ least.
    cv::Mat New_Pixels(const cv::Rect& rect, const cv::Point& source) const
    {
        cv::Mat cost(rect.size(), CV_32F), filled(rect.size(), CV_8UC1);
        for (int r = 0; r < rect.height; ++r) {
            const unsigned char* state = m_State.ptr<unsigned char>(rect.y + r) + rect.x;
            const unsigned char* picture = m_Result.Picture.ptr<unsigned char>(rect.y + r) + rect.x;
            const unsigned char* ink = m_Ink.ptr<unsigned char>(source.y + r) + source.x;
            unsigned char* old = filled.ptr<unsigned char>(r);
            float* differ = cost.ptr<float>(r);
            for (int c = 0; c < rect.width; ++c) {
                old[c] = state[c] == Filled;
                differ[c] = old[c] && picture[c] != ink[c];
            }
        }
        const int overlap = std::min(m_Options.Overlap, m_Options.Patch / 2);
        cv::Mat keep(rect.size(), CV_8UC1, cv::Scalar(0));
        for (int side = 0; side < 4; ++side) {
            const int w = std::min(overlap, side < 2 ? rect.width : rect.height);
            if (w > 0 && cv::countNonZero(Strip(filled, side, w)) > 0) Keep_Beyond_Seam(cost, side, w, keep);
        }
        cv::Mat show(rect.size(), CV_8UC1);
        for (int r = 0; r < rect.height; ++r) {
            const unsigned char* state = m_State.ptr<unsigned char>(rect.y + r) + rect.x;
            const unsigned char* kept = keep.ptr<unsigned char>(r);
            unsigned char* out = show.ptr<unsigned char>(r);
            for (int c = 0; c < rect.width; ++c) out[c] = state[c] == Open || (state[c] == Filled && !kept[c]);
        }
        return show;
    }

    void Fill_Tile(const cv::Rect& rect)
    {
        const int open = Open_Pixels(rect);
        if (open == 0) return;
        const std::size_t s = Choose(rect, open);
        const cv::Point source = m_Sources[s];
        ++m_Uses.at<int>(source.y / m_Cell, source.x / m_Cell);
        const cv::Mat show = New_Pixels(rect, source);
        const int tile = static_cast<int>(m_Result.Tiles.size());
        for (int r = 0; r < rect.height; ++r) {
            const unsigned char* shown = show.ptr<unsigned char>(r);
            const unsigned char* ink = m_Ink.ptr<unsigned char>(source.y + r) + source.x;
            unsigned char* state = m_State.ptr<unsigned char>(rect.y + r) + rect.x;
            unsigned char* out = m_Result.Picture.ptr<unsigned char>(rect.y + r) + rect.x;
            int* owner = m_Owner.ptr<int>(rect.y + r) + rect.x;
            for (int c = 0; c < rect.width; ++c) {
                if (!shown[c]) continue;
                if (state[c] == Filled) m_Filled_Ink -= out[c];
                else ++m_Filled_Count;
                state[c] = Filled;
                out[c] = ink[c];
                m_Filled_Ink += ink[c];
                owner[c] = tile;
            }
        }
        m_Result.Tiles.push_back({rect, source, {}});
    }

    void Collect_Ink()
    {
        for (int y = 0; y < m_Owner.rows; ++y) {
            const int* owner = m_Owner.ptr<int>(y);
            const unsigned char* picture = m_Result.Picture.ptr<unsigned char>(y);
            for (int x = 0; x < m_Owner.cols; ++x)
                if (owner[x] >= 0 && picture[x]) m_Result.Tiles[owner[x]].Ink.emplace_back(x, y);
        }
        m_Result.Filled_Ink = m_Filled_Count > 0 ? m_Filled_Ink / m_Filled_Count : 0.0;
    }

    const KxCQuiltOptions& m_Options;
    KxCQuilt& m_Result;
    cv::Mat m_Ink, m_State, m_Owner;
    KxCBitRows m_Bits{cv::Mat()};
    int m_Cell = 1;
    cv::Mat m_Uses; ///< patches used per cell of m_Cell x m_Cell source corners
    std::vector<cv::Point> m_Sources;
    std::vector<double> m_Source_Share;
    double m_Filled_Ink = 0, m_Filled_Count = 0;
};

} // namespace

std::vector<cv::Point> Quilt_Sources(const cv::Mat& region, int patch, int step, double coverage)
{
    std::vector<cv::Point> sources;
    const cv::Rect box = cv::boundingRect(region != 0);
    if (patch < 1 || patch > box.width || patch > box.height) return sources;
    // The share of each square (from its first corner) that is set, over the region's rectangle
    // only: nothing outside it is.
    cv::Mat share;
    cv::boxFilter(region(box) != 0, share, CV_32F, cv::Size(patch, patch), cv::Point(0, 0), true, cv::BORDER_CONSTANT);
    const float least = static_cast<float>(std::clamp(coverage, 0.0, 1.0) * 255.0 - 1e-3);
    const int y0 = (box.y + step - 1) / step * step, x0 = (box.x + step - 1) / step * step;
    for (int y = y0; y + patch <= box.br().y; y += step)
        for (int x = x0; x + patch <= box.br().x; x += step)
            if (share.at<float>(y - box.y, x - box.x) >= least) sources.emplace_back(x, y);
    return sources;
}

bool Quilt(const KxCQuiltInput& input, const KxCQuiltOptions& options, KxCQuilt& result)
{
    const KxUtils::KxCCostScope cost("quilt");
    result = KxCQuilt();
    for (const cv::Mat* m : {&input.Ink, &input.Fixed, &input.Source, &input.Context})
        if (m->empty() || m->size() != input.Ink.size() || m->type() != CV_8UC1) return false;
    if (!input.Filled.empty() && (input.Filled.size() != input.Ink.size() || input.Filled.type() != CV_8UC1))
        return false;
    if (options.Patch < 4) return false;
    KxCQuilter quilter(input, options, result);
    if (quilter.Run()) return true;
    result = KxCQuilt();
    return false;
}

std::vector<KxCQuiltTile> Lattice_Tiles(const cv::Mat& picture, const cv::Mat& fixed, int block)
{
    const KxUtils::KxCCostScope cost("quilt lattice");
    std::vector<KxCQuiltTile> tiles;
    const cv::Rect all(0, 0, picture.cols, picture.rows);
    for (int y = 0; y < picture.rows; y += block)
        for (int x = 0; x < picture.cols; x += block) {
            KxCQuiltTile t{cv::Rect(x, y, block, block) & all, {x, y}, {}};
            for (int r = t.Target.y; r < t.Target.br().y; ++r)
                for (int c = t.Target.x; c < t.Target.br().x; ++c)
                    if (picture.at<unsigned char>(r, c) && !fixed.at<unsigned char>(r, c)) t.Ink.emplace_back(c, r);
            tiles.push_back(std::move(t));
        }
    return tiles;
}

} // namespace OrvaneImage
