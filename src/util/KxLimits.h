#pragma once
// The bounds on what an input may ask of the program: view sizes, pictures read, the
// parameters that set a count or a size, animations and the small text files. Each is
// generous for real use and keeps one run within an 8 GB machine; every refusal names it.
#include <cstddef>
#include <string>

namespace OrvaneImage {

// --- Views and pictures --------------------------------------------------------------

/// Sides of a view in pixels. Every OpenGL driver the program meets draws 8192 (Mesa: 16384).
constexpr int kMin_View_Side = 2;
constexpr int kMax_View_Side = 8192;
/// Pixels of a view: 8192 x 4096, so a view filling an 8K screen (7680 x 4320) fits. A
/// generation holds about 80 bytes a pixel (2.6 GB at this size on a model filling the view);
/// 8192 x 8192 took 4.2 GB on the bundled cow and more on models that fill more of it.
constexpr long long kMax_View_Pixels = 8192LL * 4096;
/// Pictures the program reads (the meter's picture and mask, splat textures) are measured
/// and drawn as views are, so the view's pixel limit is theirs.
constexpr long long kMax_Picture_Pixels = kMax_View_Pixels;

/// Keyframes a second an animated file's clip is evaluated at, and frames a second of a movie.
constexpr int kMax_Fps = 120;

/// Pitch of an orbit about the model, in degrees either way: at 90 the camera would look
/// along its own up direction.
constexpr int kMax_Pitch = 89;

/// "" when width x height is a view the program makes, else the line that says which limit
/// it passes ("the view 100000 x 100000 is wider than 8192 pixels").
std::string View_Size_Problem(long long width, long long height);

// --- Models ------------------------------------------------------------------------------

/// Corners a face may have. A polygon becomes a fan of triangles, and the working resolution
/// refines a fan of thin triangles into ever more of them: a 1,000-corner polygon gives 0.3
/// million triangles and a picture in 3 s, a 10,000-corner one 2.6 million and 90 s.
constexpr long kMax_Face_Corners = 1024;

// --- Parameters that set a count or a size ---------------------------------------------

/// Density of the still-image sampler: the sampler's tile hierarchy grows with it. 10,000
/// (100 times the default) took 4 s and 0.3 GB on the cow; 1,000,000 took 38 s and 3.7 GB,
/// and 255 times the density must also fit the sampler's 32-bit importance.
constexpr int kMax_Density = 10000;
/// Splat size (radius in average edge lengths): a splat's surface patch and picture grow
/// with its square. 20 (four times the default) took 5 s and 0.6 GB on the cow at
/// 1024 x 768, 40 took 10 s and 1.4 GB; a splat of 20 edges already covers a fifth of a model.
constexpr int kMax_Splat_Size = 20;
/// The smallest splat size a summary set takes: a splat of one average edge already holds no
/// more than a few triangles; the splat's own radius ratio may go finer, but not to nothing.
constexpr int kMin_Splat_Size = 1;
constexpr double kMin_Splat_Radius = 0.1;
/// Factors on a splat's radius (Radius_Scale, the ends of Imptn_Range): a splat drawn this
/// many times its size covers sixteen times the pixels.
constexpr double kMax_Radius_Factor = 4.0;
/// Ends of the radius jitter, a share of the radius added or taken away: within 0 .. 1 a
/// jittered radius stays within three times its size.
constexpr double kMax_Jitter = 1.0;
/// Window layers: each doubles the window of the one before, so the twelfth is 2048 times
/// the first and larger than any view; more layers would only repeat the view.
constexpr int kMax_Layers = 12;
/// Window of the first layer as a share of the view's larger side: a layer has about
/// 4 / share^2 windows, each compared with every splat grid, so 0.01 gives 40,000.
constexpr double kMin_Window_Share = 0.01;
constexpr double kMax_Window_Share = 1.0;
/// Object patches a quilted tile is compared with: each costs a pass over the tile's overlap,
/// so 10,000 make a 1024 x 768 background take about a minute.
constexpr int kMax_Quilt_Candidates = 10000;
/// Seeds of the random steps: whole numbers up to 2^31 - 1, simple to type and to store.
constexpr int kMax_Seed = 2147483647;
/// Variants one Generate makes to keep the best: each is a whole generation and a measure.
constexpr int kMax_Best_Of = 100;
/// Spacing of the video sampler's splats and the rings its splats move within, in average
/// edges: each splat visits the vertices within, which grow with the square.
constexpr double kMax_Splat_Spacing = 20.0;
constexpr int kMax_Ring_Size = 20;
/// Thickness of the silhouette's cut lines in pixels (OpenCV refuses 0 and above 32767); a
/// cut wider than 64 pixels cuts no line but a band, and costs its width along every cut.
constexpr int kMax_Cut_Thickness = 64;
/// Length of a cut as a share of its contour's length: a longer cut crosses the object, and
/// far longer ones overflow pixel coordinates.
constexpr double kMax_Cut_Share = 1.0;
/// Perturbation shifts as a share of what they move (a window, a stamp, the view): beyond
/// ten times its size a moved piece has left the view, and larger shifts overflow pixels.
constexpr double kMax_Move_Share = 10.0;

// --- Animations ------------------------------------------------------------------------

/// Frames interpolated between two keyframes: each frame is a whole pose held in memory.
constexpr int kMax_Inter_Frames = 100;
/// Keyframes one description file lists.
constexpr long long kMax_Keyframes = 100000;
/// A pose keeps a vertex's position: three doubles.
constexpr double kPose_Bytes_Per_Vertex = 3 * sizeof(double);
/// Memory of an animation's poses: every frame keeps 24 bytes a vertex. 4 GiB holds 10,000
/// frames of a 17,000-vertex working mesh (seven minutes at 24 frames a second) and leaves
/// an 8 GB machine room for the generation.
constexpr double kMax_Pose_Bytes = 4.0 * 1024 * 1024 * 1024;

/// "" when frames poses of vertices vertices fit kMax_Pose_Bytes, else the line that says not.
std::string Animation_Size_Problem(long long frames, long long vertices);

// --- Small text files ------------------------------------------------------------------

/// View files and animation descriptions hold a few short lines (under 1 KiB); a larger
/// file is not one, and it is refused before it is read into memory.
constexpr std::size_t kMax_Small_File_Bytes = 64 * 1024;

} // namespace OrvaneImage
