#pragma once
// Quilting a binary picture: every pixel outside a fixed region is covered,
// tile by tile, with square patches cut from inside that region. Each patch is
// the one that best agrees with what already lies in its tile (the earlier
// tiles' overlap and, if asked, the fixed region itself), and it joins the
// earlier tiles along the seam where the two differ least, so no square edge
// shows: the filled part carries the fixed part's texture as it is drawn.
//
// Images are 8-bit, one value per pixel, in any row order (rows are processed
// from row 0 up). Draws come from the shared generator (KxUtils::Rand).
#include <vector>

#include <opencv2/core.hpp>

namespace OrvaneImage {

/// How a quilt is made; every field has a usable default.
struct KxCQuiltOptions {
    int Patch = 32;              ///< side of a patch in pixels (at least 4)
    int Overlap = 6;             ///< pixels a tile shares with its left and its lower neighbour (at most Patch / 2)
    int Candidates = 200;        ///< source patches compared for each tile
    double Tolerance = 0.1;      ///< any candidate within (1 + Tolerance) x the best error may be chosen
    double Context_Weight = 1.0; ///< weight of a context pixel's agreement against a filled one's (1)
    double Density_Pull = 0.0;   ///< share of tiles that take, of the patches that fit, the one
                                 ///< bringing the filled part's ink nearest the target (0: none)
    double Ink_Ratio = 1.0;      ///< the target: the source's ink share times this
    double Scale = 1.0;          ///< size of the filled part's texture against the source's (1)
    double Source_Coverage = 1.0; ///< least share of a patch that lies in the source region (1: all of it)
    double Reuse_Weight = 0.0;   ///< cost of a patch near one used before, per use, in pixels per patch side
};

/// One tile of a quilt: where its patch came from and the ink pixels it finally shows.
struct KxCQuiltTile {
    cv::Rect Target;            ///< the tile, clipped to the picture
    cv::Point Source;           ///< the source pixel that lands on Target's first corner
    std::vector<cv::Point> Ink; ///< the ink pixels this tile owns in the result (picture coordinates)
};

/// The result of Quilt: the tiles that filled something and the whole picture.
struct KxCQuilt {
    std::vector<KxCQuiltTile> Tiles;
    cv::Mat Picture;           ///< ink (1) or paper (0) everywhere: fixed pixels as given, the rest filled
    double Source_Ink = 0;     ///< ink share of the source and context regions together
    double Filled_Ink = 0;     ///< ink share of the filled pixels
};

/// The corners of every patch x patch square of which at least the share coverage lies in
/// region (non-zero), every step pixels in x and y.
std::vector<cv::Point> Quilt_Sources(const cv::Mat& region, int patch, int step, double coverage = 1.0);

/// What a quilt is made of, 8-bit images of one size (non-zero = set).
struct KxCQuiltInput {
    cv::Mat Ink;     ///< the picture's ink, of which the fixed and the filled pixels are kept
    cv::Mat Fixed;   ///< pixels kept as they are; every other pixel is filled
    cv::Mat Source;  ///< patches are cut from squares wholly inside it
    cv::Mat Context; ///< fixed pixels a patch must agree with (weighted by Context_Weight)
    cv::Mat Filled;  ///< optional: pixels already filled (an earlier quilt's), kept unless a
                     ///< seam passes through them, and agreed with as a tile's neighbours are
};

/// Fills every pixel of the input that is neither fixed nor filled with patches of its ink cut
/// from squares wholly inside the source (Quilt_Sources with step 1 .. 2). False, result
/// empty, when the images differ in size or type or no square of the patch's size fits in the
/// source.
bool Quilt(const KxCQuiltInput& input, const KxCQuiltOptions& options, KxCQuilt& result);

/// The filled part of a quilt's picture (everything not fixed) cut into block x block tiles
/// of a lattice from the picture's first corner, each holding the ink in it and named as its
/// own source: the tiles of a quilt that continues an earlier one.
std::vector<KxCQuiltTile> Lattice_Tiles(const cv::Mat& picture, const cv::Mat& fixed, int block);

} // namespace OrvaneImage
