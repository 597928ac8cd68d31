/*
 * Checks how JdTexture reads a picture file and uploads it as a GL texture in a headless context.
 * TextureTest supplies a current context, a temporary folder and a log that records user messages
 * through AppGlobal::g_Message. Each test writes a picture with OpenCV, loads it through
 * JdTexture's constructor, uploads it with JdGenTextures, then reads the result back with
 * glGetTexImage and glGetTexLevelParameteriv. Parameterised tables cover texture sizes, filter and
 * wrap parameters, unreadable files and unsupported pixel formats; Case_Name turns each case's
 * name into part of the test's name. One test also compares KxUtils::Read_Png with cv::imread.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>

#include "util/AppGlobal.h"
#include "gl/KxOGL.h"
#include "render/JdTexture.h"
#include "render/KxPngFile.h"
#include "test_support.h"

using JdImage::JdTexture;
using namespace orvane_test;

namespace {

using RGB = std::array<int, 3>;

/// Every table case has a name: gtest shows it for the case and uses it in the test's name.
template <class Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.name)
{
    // The decltype return type keeps this overload out of the candidate set for any type without a
    // `name` member, so it only catches the table cases.
    return out << c.name;
}

struct Case_Name {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique within a suite; that is why the table names are written as single CamelCase
        // words.
        return info.param.name;
    }
};

/// Keeps the user messages shown while it is installed.
class KxCMessageLog : public KxCMessageSink {
public:
    // Messages are appended in arrival order, so tests can check both how many there were and
    // their exact text.
    void Show_Message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

/// A current context, a folder for pictures and the user messages of the test.
class TextureTest : public GLTest {
protected:
    void SetUp() override
    {
        // If no panel can be made, the fatal failure stops SetUp here, before the log is
        // installed.
        ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
        AppGlobal::g_Message = &log;
    }
    // Clearing the global pointer keeps later code from writing into this fixture's log after the
    // fixture is destroyed.
    void TearDown() override { AppGlobal::g_Message = nullptr; }

    /// Writes the picture (BGR(A), top row first) into the folder; returns its path.
    std::string Write(const std::string& name, const cv::Mat& picture)
    {
        const std::string path = (dir / name).string();
        // cv::imwrite picks the encoder from the file extension. A failed write is recorded, but
        // the path is still returned, so the test goes on and then fails on the load.
        EXPECT_TRUE(cv::imwrite(path, picture)) << path;
        return path;
    }

    TempDir dir;
    KxCMessageLog log;
};

// Binds the texture, reads one parameter, then binds 0 again, so the query leaves no texture
// bound.
int Parameter(unsigned int name, GLenum which)
{
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
    glBindTexture(GL_TEXTURE_2D, 0);
    return v;
}

// A level that was never defined reports width 0; the parameter test uses this to tell whether
// mipmaps exist.
int Level_Parameter(unsigned int name, int level, GLenum which)
{
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, which, &v);
    glBindTexture(GL_TEXTURE_2D, 0);
    return v;
}

/// Level 0 of the texture as RGBA bytes, row 0 at t = 0.
std::vector<unsigned char> Texels(unsigned int name)
{
    // The buffer is sized from the level-0 width and height, 4 bytes per texel.
    const int w = Level_Parameter(name, 0, GL_TEXTURE_WIDTH), h = Level_Parameter(name, 0, GL_TEXTURE_HEIGHT);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, name);
    // This sets the global pack alignment to 1 and leaves it there, so rows come back tightly
    // packed whatever alignment was set earlier.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

std::array<int, 4> Texel(const std::vector<unsigned char>& texels, int w, int s, int t)
{
    // Example: w = 64, s = 20, t = 53 gives (53 * 64 + 20) * 4 = 13648.
    const std::size_t i = (static_cast<std::size_t>(t) * w + s) * 4;
    return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
}

TEST_F(TextureTest, RgbaPictureUploadsUnscaledWithItsTopRowAtTheTopInRgbOrder)
{
    cv::Mat picture(64, 64, CV_8UC4, cv::Scalar(255, 255, 255, 255));
    picture.at<cv::Vec4b>(0, 0) = {0, 0, 255, 255};        // top-left: red (BGRA)
    picture.at<cv::Vec4b>(63, 63) = {200, 100, 0, 77};     // bottom-right: sky blue, translucent
    picture.at<cv::Vec4b>(10, 20) = {0, 255, 0, 128};      // green, 10 rows below the top
    // Loading happens in the constructor; the texture name stays 0 until JdGenTextures runs.
    JdTexture texture(Write("marks.png", picture));
    ASSERT_TRUE(texture.has_Bitmap());
    EXPECT_EQ(texture.Texture_Name(), 0u);
    const unsigned int name = texture.JdGenTextures();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(texture.Texture_Name(), name);
    EXPECT_TRUE(texture.is_Alpha());
    const std::vector<unsigned char> t = Texels(name);
    ASSERT_EQ(t.size(), 64u * 64u * 4u);
    // The picture's top row lands at t = 63, so texture row 0 is the picture's bottom row; BGRA
    // {0, 0, 255, 255} reads back as RGBA {255, 0, 0, 255}.
    EXPECT_EQ(Texel(t, 64, 0, 63), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(t, 64, 63, 0), (std::array<int, 4>{0, 100, 200, 77}));
    // Row 10 from the top maps to t = 63 - 10 = 53 and column 20 maps to s = 20.
    EXPECT_EQ(Texel(t, 64, 20, 53), (std::array<int, 4>{0, 255, 0, 128}));
    int white = 0;
    // Counting texels that are fully white and opaque shows that only the three marked texels
    // changed, so no scaling or filtering touched the picture.
    for (std::size_t i = 0; i < t.size(); i += 4) white += t[i] == 255 && t[i + 1] == 255 && t[i + 2] == 255 && t[i + 3] == 255;
    EXPECT_EQ(white, 64 * 64 - 3);
    // A successful load and upload sends no message to the user.
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(TextureTest, CommittedSplatPictureIsASoftEdgedBlackDiscOnTransparentWhite)
{
    JdTexture texture(std::string(ORVANE_SOURCE_DIR) + "/data/circle.png");
    ASSERT_TRUE(texture.has_Bitmap());
    EXPECT_EQ(texture.Bitmap().size(), cv::Size(64, 64));
    EXPECT_EQ(texture.Bitmap().type(), CV_8UC4);
    const unsigned int name = texture.JdGenTextures();
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(texture.is_Alpha());
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_HEIGHT), 64);
    const std::vector<unsigned char> t = Texels(name);
    EXPECT_EQ(Texel(t, 64, 32, 32), (std::array<int, 4>{0, 0, 0, 255}));
    // The disc is opaque black at its centre, and every corner is fully transparent white.
    for (const auto& corner : {std::array<int, 2>{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(Texel(t, 64, corner[0], corner[1]), (std::array<int, 4>{255, 255, 255, 0}));
    // Opaque inside radius 30.5, a one-pixel ring in between, black wherever it shows at all.
    int opaque = 0, soft = 0, stray = 0;
    for (std::size_t i = 0; i < t.size(); i += 4) {
        opaque += t[i + 3] == 255;
        soft += t[i + 3] > 0 && t[i + 3] < 255;
        stray += t[i + 3] > 0 && (t[i] != 0 || t[i + 1] != 0 || t[i + 2] != 0);
    }
    // π * 30.5² ≈ 2922 opaque texels, within 60; the ring is about 2π * 31 ≈ 195 partly
    // transparent texels, within 40.
    EXPECT_NEAR(opaque, M_PI * 30.5 * 30.5, 60);
    EXPECT_NEAR(soft, 2 * M_PI * 31, 40);
    // Any texel that shows at all must be pure black.
    EXPECT_EQ(stray, 0);
}

// Sizes: which texture a picture becomes, and whether its corners stay where they were.
struct SizeCase {
    const char* name;
    int cols, rows, channels;
    // The texture dimensions this picture is expected to upload as.
    int width, height; // of the texture
};

class TextureSizes : public TextureTest, public ::testing::WithParamInterface<SizeCase> {};

// Quadrants of the picture as seen: top-left, top-right, bottom-left, bottom-right.
const std::array<RGB, 4> kQuadrants = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};

/// cols x rows, each quadrant in its colour (the larger half of an odd side on the left or top).
cv::Mat Quadrants(int cols, int rows, int channels)
{
    // The picture type follows channels: 4 gives BGRA, anything else gives BGR.
    cv::Mat picture(rows, cols, channels == 4 ? CV_8UC4 : CV_8UC3);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            // Example: rows = 7 gives (7 + 1) / 2 = 4, so rows 0 to 3 take the top colours. Index
            // 0 or 1 is top-left or top-right, and 2 or 3 is bottom-left or bottom-right.
            const RGB& c = kQuadrants[(y < (rows + 1) / 2 ? 0 : 2) + (x < (cols + 1) / 2 ? 0 : 1)];
            unsigned char* p = picture.ptr(y) + x * channels;
            // Stored in BGR order, the order cv::imwrite expects.
            p[0] = c[2], p[1] = c[1], p[2] = c[0];
            if (channels == 4) p[3] = 255;
        }
    return picture;
}

/// Index of the quadrant colour nearest to c.
int Nearest_Quadrant(const std::array<int, 4>& c)
{
    // Compares Euclidean distance in RGB only, ignoring alpha; on a tie the lower index wins.
    int best = 0;
    double best_d = 1e9;
    for (int q = 0; q < 4; ++q) {
        const double d = std::hypot(c[0] - kQuadrants[q][0], c[1] - kQuadrants[q][1], c[2] - kQuadrants[q][2]);
        if (d < best_d) best = q, best_d = d;
    }
    return best;
}

TEST_P(TextureSizes, BecomesThePowerOfTwoTextureWithItsCornersInPlace)
{
    const SizeCase& c = GetParam();
    // Another part of the program packs and unpacks bytes tightly; the upload must not depend on it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Both alignments are set to 1 before the upload and checked again afterwards, so
    // JdGenTextures must leave them as it found them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    JdTexture texture(Write("quadrants.png", Quadrants(c.cols, c.rows, c.channels)));
    const unsigned int name = texture.JdGenTextures();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(texture.is_Alpha(), c.channels == 4);
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_WIDTH), c.width);
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_HEIGHT), c.height);
    // An alpha channel is present in the texture exactly when the picture had 4 channels.
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_ALPHA_SIZE) > 0, c.channels == 4);
    GLint pack = 0, unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(pack, 1);
    EXPECT_EQ(unpack, 1);
    // Texture corners (s, t) and the picture corners (x, y) they come from.
    const std::array<std::array<int, 4>, 4> corners = {{{0, c.height - 1, 0, 0},
                                                        {c.width - 1, c.height - 1, c.cols - 1, 0},
                                                        {0, 0, 0, c.rows - 1},
                                                        {c.width - 1, 0, c.cols - 1, c.rows - 1}}};
    // Each corner row holds {s, t, x, y}: the picture's top row (y = 0) corresponds to t = height
    // - 1.
    const std::vector<unsigned char> t = Texels(name);
    const cv::Mat picture = Quadrants(c.cols, c.rows, c.channels);
    for (const auto& k : corners) {
        // Quadrants is deterministic, so rebuilding it gives the same pixels that were written to
        // the file.
        const unsigned char* p = picture.ptr(k[3]) + k[2] * c.channels;
        const int expected = Nearest_Quadrant({p[2], p[1], p[0], 255});
        const std::array<int, 4> got = Texel(t, c.width, k[0], k[1]);
        EXPECT_EQ(Nearest_Quadrant(got), expected) << "texel " << k[0] << ", " << k[1];
        // A distance below 128 allows for blending when the picture is scaled, while still keeping
        // each corner close to its own quadrant colour.
        EXPECT_LT(std::hypot(got[0] - kQuadrants[expected][0], got[1] - kQuadrants[expected][1],
                             got[2] - kQuadrants[expected][2]),
                  128)
            << "texel " << k[0] << ", " << k[1];
    }
}

// Each case fixes its expected texture size. 64 stays 64 while 256 becomes 128, so a side already
// a power of two is not always kept.
INSTANTIATE_TEST_SUITE_P(TextureTable, TextureSizes,
                         ::testing::Values(SizeCase{"Rgba64x64Unchanged", 64, 64, 4, 64, 64},
                                           SizeCase{"Rgb100x100To64x64", 100, 100, 3, 64, 64},
                                           SizeCase{"Rgb256x100To128x64", 256, 100, 3, 128, 64},
                                           SizeCase{"Rgb1x1Stays1x1", 1, 1, 3, 1, 1},
                                           SizeCase{"Rgb1x4To1x2", 1, 4, 3, 1, 2}, // a side of 1 counts as 2
                                           SizeCase{"Rgb2x2PaddedRowsUnchanged", 2, 2, 3, 2, 2},
                                           SizeCase{"Rgb3x6To2x4PaddedRows", 3, 6, 3, 2, 4},
                                           SizeCase{"Rgba5x7To4x4", 5, 7, 4, 4, 4}),
                         Case_Name());

// Filters and wrap modes as asked, and mipmaps exactly when the minifying filter reads them.
struct ParameterCase {
    const char* name;
    // When true, the four values below are the ones the no-argument overload is expected to set.
    bool defaults; // JdGenTextures() instead of the four values below
    int min_filter, mag_filter, wrap_s, wrap_t;
    bool mipmaps;
};

class TextureParameters : public TextureTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(TextureParameters, AreSetAsAskedWithMipmapsOnlyForMipmapFilters)
{
    const ParameterCase& c = GetParam();
    // The mode is set to GL_REPLACE before the upload and read back as GL_MODULATE afterwards, so
    // the upload sets the texture environment.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    JdTexture texture(Write("grey.png", cv::Mat(100, 100, CV_8UC3, cv::Scalar(40, 90, 160))));
    const unsigned int name =
        c.defaults ? texture.JdGenTextures() : texture.JdGenTextures(c.min_filter, c.mag_filter, c.wrap_s, c.wrap_t);
    ASSERT_NE(name, 0u);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // After the upload no texture is left bound.
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(Parameter(name, GL_TEXTURE_MIN_FILTER), c.min_filter);
    EXPECT_EQ(Parameter(name, GL_TEXTURE_MAG_FILTER), c.mag_filter);
    EXPECT_EQ(Parameter(name, GL_TEXTURE_WRAP_S), c.wrap_s);
    EXPECT_EQ(Parameter(name, GL_TEXTURE_WRAP_T), c.wrap_t);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    // The 100 x 100 picture becomes 64 texels wide, as in the size table.
    EXPECT_EQ(Level_Parameter(name, 0, GL_TEXTURE_WIDTH), 64);
    // With mipmaps, level 1 is 32 wide and level 6 is 64 >> 6 = 1, so the chain runs down to 1 x
    // 1. Without them, both levels report 0.
    EXPECT_EQ(Level_Parameter(name, 1, GL_TEXTURE_WIDTH), c.mipmaps ? 32 : 0);
    EXPECT_EQ(Level_Parameter(name, 6, GL_TEXTURE_WIDTH), c.mipmaps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    TextureTable, TextureParameters,
    ::testing::Values(ParameterCase{"DefaultsLinearRepeat", true, GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, false},
                      ParameterCase{"NearestClampToEdge", false, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_REPEAT, false},
                      ParameterCase{"LinearClamp", false, GL_LINEAR, GL_LINEAR, GL_CLAMP, GL_CLAMP, false},
                      ParameterCase{"LinearMipmapLinear", false, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, true},
                      ParameterCase{"NearestMipmapNearestMirrored", false, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST,
                                    GL_MIRRORED_REPEAT, GL_CLAMP, true}),
    Case_Name());

// A PNG decodes as OpenCV's decoder read it unchanged: channels, depth, BGR order and values.
TEST_F(TextureTest, PngFilesDecodeAsOpenCVReadsThemUnchanged)
{
    struct Case { const char* name; int type; std::vector<int> flags; };
    const Case cases[] = {{"grey8", CV_8UC1, {}},   {"grey16", CV_16UC1, {}}, {"bgr8", CV_8UC3, {}},
                          {"bgr16", CV_16UC3, {}},  {"bgra8", CV_8UC4, {}},   {"bgra16", CV_16UC4, {}},
                          {"bilevel", CV_8UC1, {cv::IMWRITE_PNG_BILEVEL, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat picture(13, 29, c.type);
        const bool bilevel = !c.flags.empty();
        // The fixed seed makes the pixels repeatable. The exclusive upper bound gives 0 or 1 for
        // bilevel, which is then scaled to 0 or 255, and the full 8- or 16-bit range otherwise.
        cv::RNG(3).fill(picture, cv::RNG::UNIFORM, 0, bilevel ? 2 : CV_MAT_DEPTH(c.type) == CV_16U ? 65536 : 256);
        if (bilevel) picture *= 255;
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        ASSERT_TRUE(cv::imwrite(path, picture, c.flags));
        cv::Mat ours;
        // NORM_INF of 0 below means every channel value matches, not just the type and size.
        ASSERT_TRUE(KxUtils::Read_Png(path, ours));
        const cv::Mat theirs = cv::imread(path, cv::IMREAD_UNCHANGED);
        ASSERT_EQ(ours.type(), theirs.type());
        ASSERT_EQ(ours.size(), theirs.size());
        EXPECT_EQ(cv::norm(ours, theirs, cv::NORM_INF), 0.0);
    }
}

// Files that decode to nothing: the user is told which, and nothing uploads.
struct BadFileCase {
    const char* name;    // of the file, with ".png" added
    const char* content; // null: the file does not exist
};

class TextureBadFiles : public TextureTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(TextureBadFiles, LeaveNoBitmapAndTellTheUser)
{
    const BadFileCase& c = GetParam();
    // The file is written only when content is non-null, so the "missing" case points at a path
    // that does not exist.
    const std::string path = (dir / (std::string(c.name) + ".png")).string();
    if (c.content) Write_File(path, c.content);
    JdTexture texture(path);
    EXPECT_FALSE(texture.has_Bitmap());
    EXPECT_TRUE(texture.Bitmap().empty());
    // Neither overload uploads anything when there is no bitmap.
    EXPECT_EQ(texture.JdGenTextures(), 0u);
    EXPECT_EQ(texture.JdGenTextures(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP, GL_CLAMP), 0u);
    EXPECT_EQ(texture.Texture_Name(), 0u);
    EXPECT_FALSE(texture.is_Alpha());
    // Exactly one message is expected across the construction and both upload calls.
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "There was an error in " + path + ". \nCheck the path to the image file. (or Image Format)");
}

INSTANTIATE_TEST_SUITE_P(TextureTable, TextureBadFiles,
                         ::testing::Values(BadFileCase{"missing", nullptr},
                                           BadFileCase{"notes", "these are words, not pixels\n"},
                                           BadFileCase{"empty", ""},
                                           BadFileCase{"cut", "\x89PNG\r\n\x1a\n"}),
                         Case_Name());

// Pictures that decode but are no 8-bit RGB(A): reported with their format, nothing uploads.
struct FormatCase {
    const char* name;
    int type;           // OpenCV type of the written picture
    const char* format; // as the report names it
};

class TextureFormats : public TextureTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TextureFormats, AreReportedAndNotUploaded)
{
    const FormatCase& c = GetParam();
    // A uniform 8 x 8 picture that decodes, so the bitmap exists and only its format is refused at
    // upload.
    JdTexture texture(Write(std::string(c.name) + ".png", cv::Mat(8, 8, c.type, cv::Scalar::all(100))));
    ASSERT_TRUE(texture.has_Bitmap());
    // gtest's internal capture collects whatever the upload writes to stderr.
    testing::internal::CaptureStderr();
    const unsigned int name = texture.JdGenTextures();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(texture.Texture_Name(), 0u);
    // The stderr line and the user message both name the format with the same text.
    EXPECT_EQ(out, std::string("Unsupport PixelFormat !\nPixel format: ") + c.format + "\n");
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0],
              std::string("Unsupport PixelFormat !: ") + c.format + " \nCheck the Pixel format to this image file.");
}

INSTANTIATE_TEST_SUITE_P(TextureTable, TextureFormats,
                         ::testing::Values(FormatCase{"Grey8", CV_8UC1, "8-bit 1-channel"},
                                           FormatCase{"Grey16", CV_16UC1, "16-bit 1-channel"},
                                           FormatCase{"Rgb16", CV_16UC3, "16-bit 3-channel"},
                                           FormatCase{"Rgba16", CV_16UC4, "16-bit 4-channel"}),
                         Case_Name());

} // namespace
