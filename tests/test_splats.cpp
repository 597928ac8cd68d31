// Splats and their container: defaults, deep copies, transforms, drawing of
// patches and markers, and the random texturer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/KxCAppMesh.h"
#include "params/KxCDecalParam.h"
#include "params/KxCMeshProp.h"
#include "gl/KxOGL.h"
#include "util/KxRandom.h"
#include "render/KxCOGLProjector.h"
#include "render/KxCViewScope.h"
#include "splats/KxCDecalCntr.h"
#include "splats/KxCGEMap.h"
#include "splats/KxCTexturer.h"
#include "test_support.h"

using OrvaneImage::KxCAppMesh;
using OrvaneImage::KxCDecal;
using OrvaneImage::KxCDecalCntr;
using OrvaneImage::KxCDecalCntrProp;
using OrvaneImage::KxCDecalParam;
using OrvaneImage::KxCGEMap;
using OrvaneImage::KxCRandomTexturer;
using Vec2d = OpenMesh::Vec2d;
using Vec3d = OpenMesh::Vec3d;

namespace {


/// A splat with every field set to something other than its default.
void Fill_Splat(KxCDecal& d)
{
    // Each value differs from what a new splat reports in NewSplatIsVisibleWithoutPatchOrTexture,
    // so Expect_Filled can tell a copied field from one left at its default.
    d.Point2D() = Vec3d(10, 20, 0.5);
    d.Point3D() = Vec3d(1, 2, 3);
    d.VertexIdx() = 4;
    d.TextureID() = 9;
    d.Radius() = 2.0;
    d.Radius2() = 1.0;
    d.Scale() = 0.25;
    // Expect_Filled reads this back as Corners()[0] == (1, 2) and Corners()[2] == (8, 9), so
    // corner 2 is expected to hold the second argument.
    d.Rectangle().Create(Vec2d(1, 2), Vec2d(8, 9));
    d.VertexIndices() = {4, 5, 6};
    d.FaceIndices() = {7};
    d.VertexArray() = {Vec3d(0, 0, 0), Vec3d(1, 0, 0), Vec3d(0, 1, 0)};
    d.FaceArray() = {0, 1, 2};
    d.ParameterArray() = {Vec2d(0, 0), Vec2d(0.5, 0), Vec2d(0, 0.5)};
    d.TexCoordArray() = {Vec2d(0.5, 0.5), Vec2d(1, 0.5), Vec2d(0.5, 1)};
    // Both flags are the opposite of their defaults: a new splat is visible and not on the
    // boundary.
    d.Visible() = false;
    d.Boundary() = true;
}

void Expect_Filled(KxCDecal& d)
{
    // Checks every value Fill_Splat sets, except that the vertex array is checked only by its
    // length.
    EXPECT_EQ(d.Point2D(), Vec3d(10, 20, 0.5));
    EXPECT_EQ(d.Point3D(), Vec3d(1, 2, 3));
    EXPECT_EQ(d.VertexIdx(), 4);
    // The texture name is unsigned, hence the 9u.
    EXPECT_EQ(d.TextureID(), 9u);
    EXPECT_EQ(d.Radius(), 2.0);
    EXPECT_EQ(d.Radius2(), 1.0);
    EXPECT_EQ(d.Scale(), 0.25);
    EXPECT_EQ(d.Rectangle().Corners()[0], Vec2d(1, 2));
    EXPECT_EQ(d.Rectangle().Corners()[2], Vec2d(8, 9));
    EXPECT_EQ(d.VertexIndices(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(d.FaceIndices(), std::vector<int>{7});
    EXPECT_EQ(d.VertexArray().size(), 3u);
    EXPECT_EQ(d.FaceArray(), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(d.ParameterArray()[1], Vec2d(0.5, 0));
    EXPECT_EQ(d.TexCoordArray()[2], Vec2d(0.5, 1));
    EXPECT_FALSE(d.Visible());
    EXPECT_TRUE(d.Boundary());
}

// ---- Splat model ----

TEST(Splat, NewSplatIsVisibleWithoutPatchOrTexture)
{
    // The defaults that later tests rely on: visible, vertex index -1, texture name 0, scale 1,
    // zero radii and points, a zero-width rectangle and empty patch arrays.
    KxCDecal d;
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(d.Boundary());
    EXPECT_EQ(d.VertexIdx(), -1);
    EXPECT_EQ(d.TextureID(), 0u);
    EXPECT_EQ(d.Scale(), 1.0);
    EXPECT_EQ(d.Radius(), 0.0);
    EXPECT_EQ(d.Radius2(), 0.0);
    EXPECT_EQ(d.Point2D(), Vec3d(0, 0, 0));
    EXPECT_EQ(d.Point3D(), Vec3d(0, 0, 0));
    EXPECT_EQ(d.Rectangle().Width(), 0.0);
    EXPECT_TRUE(d.VertexIndices().empty());
    EXPECT_TRUE(d.FaceIndices().empty());
    EXPECT_TRUE(d.VertexArray().empty());
    EXPECT_TRUE(d.FaceArray().empty());
    EXPECT_TRUE(d.ParameterArray().empty());
    EXPECT_TRUE(d.TexCoordArray().empty());
    // With every array empty, neither readiness test passes.
    EXPECT_FALSE(d.is_Patch_Ready());
    EXPECT_FALSE(d.is_Texture_Ready());
}

TEST(Splat, ReadinessNeedsBothArraysOrTextureAndCoordinates)
{
    // Each row gives the inputs set, then the expected patch and texture readiness.
    struct Case {
        bool vertices, faces, coords;
        unsigned int texture;
        bool patch, textured;
    };
    // Row by row: everything ready; no faces means no patch, but texture readiness holds; no
    // vertices and no coordinates means neither; texture name 0 means no texture; no coordinates
    // means no texture, though the patch is still ready. So a patch needs both arrays, and a
    // texture needs a nonzero name plus coordinates.
    const Case cases[] = {
        {true, true, true, 3, true, true},   {true, false, true, 3, false, true}, {false, true, false, 3, false, false},
        {true, true, true, 0, true, false},  {true, true, false, 3, true, false},
    };
    for (const Case& k : cases) {
        KxCDecal d;
        // A single vertex and one degenerate face are enough for the expected readiness, so only
        // the presence of the arrays matters here, not whether they form a sensible patch.
        if (k.vertices) d.VertexArray() = {Vec3d(0, 0, 0)};
        if (k.faces) d.FaceArray() = {0, 0, 0};
        if (k.coords) d.TexCoordArray() = {Vec2d(0.5, 0.5)};
        d.TextureID() = k.texture;
        EXPECT_EQ(d.is_Patch_Ready(), k.patch);
        EXPECT_EQ(d.is_Texture_Ready(), k.textured);
    }
}

// Copy construction and copy assignment must both copy every field.
TEST(Splat, CopiesAreDeepAndIndependent)
{
    KxCDecal a;
    Fill_Splat(a);
    KxCDecal b(a);
    KxCDecal c;
    c = a;
    Expect_Filled(b);
    Expect_Filled(c);
    // Changing the original changes neither copy.
    a.VertexIndices().push_back(99);
    a.ParameterArray()[1] = Vec2d(7, 7);
    a.Rectangle().Create(Vec2d(0, 0), Vec2d(3, 3));
    a.Visible() = true;
    a.Parameterize_Init();
    Expect_Filled(b);
    Expect_Filled(c);
    // Self-assignment changes nothing.
    KxCDecal& same = b;
    b = same;
    Expect_Filled(b);
}

TEST(Splat, ParameterizeInitClearsPatchAndRectangleOnly)
{
    // Parameterize_Init must empty all six patch arrays and reset the rectangle (width 0, corner 2
    // back at the origin). The centre, vertex index, texture name, radius, scale and both flags
    // must stay untouched.
    KxCDecal d;
    Fill_Splat(d);
    d.Parameterize_Init();
    EXPECT_TRUE(d.VertexIndices().empty());
    EXPECT_TRUE(d.FaceIndices().empty());
    EXPECT_TRUE(d.VertexArray().empty());
    EXPECT_TRUE(d.FaceArray().empty());
    EXPECT_TRUE(d.ParameterArray().empty());
    EXPECT_TRUE(d.TexCoordArray().empty());
    EXPECT_EQ(d.Rectangle().Width(), 0.0);
    EXPECT_EQ(d.Rectangle().Corners()[2], Vec2d(0, 0));
    EXPECT_EQ(d.Point3D(), Vec3d(1, 2, 3));
    EXPECT_EQ(d.VertexIdx(), 4);
    EXPECT_EQ(d.TextureID(), 9u);
    EXPECT_EQ(d.Radius(), 2.0);
    EXPECT_EQ(d.Scale(), 0.25);
    EXPECT_FALSE(d.Visible());
    EXPECT_TRUE(d.Boundary());
}

// ---- Container ----

/// Counts its destructions.
struct Counted : KxCDecal {
    // The destructor raises the shared counter, so the test sees how many splats the container
    // deleted. Because override compiles only against a virtual base destructor, deletion through
    // a KxCDecal pointer reaches this destructor.
    explicit Counted(int* n) : deaths(n) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(SplatContainer, ClearAndDestructionFreeEverySplat)
{
    int deaths = 0;
    {
        // Clear on an empty container must be harmless. Three splats are then freed by one Clear,
        // and a second Clear frees nothing more. The two splats pushed afterwards are left for the
        // container's destructor.
        KxCDecalCntr cntr;
        cntr.Clear(); // empty: harmless
        EXPECT_TRUE(cntr.Decals().empty());
        for (int i = 0; i < 3; ++i) cntr.Decals().push_back(new Counted(&deaths));
        cntr.Clear();
        EXPECT_TRUE(cntr.Decals().empty());
        EXPECT_EQ(deaths, 3);
        cntr.Clear();
        EXPECT_EQ(deaths, 3);
        cntr.Decals().push_back(new Counted(&deaths));
        cntr.Decals().push_back(new Counted(&deaths));
    }
    // The container's destructor freed the two splats left at the end of the scope: 3 + 2 = 5.
    EXPECT_EQ(deaths, 5);
}

TEST(SplatContainer, RadiusTransformScalesTheBaseRadius)
{
    // Radius() is expected to be rebuilt as Radius2() times the scale, ignoring the old value of
    // 100. For example, 0.5 × 1.5 = 0.75 and 2.0 × 1.5 = 3.0, while Radius2() itself stays 2.0.
    KxCDecalCntr cntr;
    for (double r : {0.5, 1.0, 2.0}) {
        auto* d = new KxCDecal;
        d->Radius2() = r;
        d->Radius() = 100;
        cntr.Decals().push_back(d);
    }
    KxCDecalParam param;
    param.set_Radius_Scale(1.5);
    cntr.Apply_RadiusXform(param);
    EXPECT_EQ(cntr.Decals()[0]->Radius(), 0.75);
    EXPECT_EQ(cntr.Decals()[1]->Radius(), 1.5);
    EXPECT_EQ(cntr.Decals()[2]->Radius(), 3.0);
    EXPECT_EQ(cntr.Decals()[2]->Radius2(), 2.0);
}

TEST(SplatContainer, TextureTransformOfScaleOneReproducesTheParameterizer)
{
    KxCAppMesh mesh;
    // An 11 × 11 vertex grid over [0, 10]^2, seen through an orthographic camera on a 64 × 64
    // viewport.
    orvane_test::Make_Flat_Grid(mesh, 10);
    mesh.Request_TangentPlane();
    mesh.Request_Vertex_Flags();
    mesh.Request_Face_Flags();
    orvane_test::Capture_Ortho(0, 10, 0, 10, {0, 0, 64, 64});
    KxCDecalCntr cntr;
    // With 11 vertices per row, index = y × 11 + x: 60 is (5, 5), 24 is (2, 2) and 96 is (8, 8). A
    // radius of 2.5 keeps each patch inside the grid.
    for (int v : {60, 24, 96}) {
        auto* d = new KxCDecal;
        d->VertexIdx() = v;
        d->Radius() = 2.5;
        cntr.Decals().push_back(d);
    }
    KxCDecalParam param;
    // The Trick flag is set before each Parameterize call here, as it is in the Patch helper
    // below.
    KxCGEMap::InstancePtr()->Trick() = true;
    ASSERT_TRUE(KxCGEMap::InstancePtr()->Parameterize(&mesh, &cntr, &param));
    // Keep the texture coordinates the parameterizer wrote, so the transform can be compared
    // against them.
    std::vector<std::vector<Vec2d>> made;
    for (KxCDecal* d : cntr.Decals()) made.push_back(d->TexCoordArray());

    // A scale of 1 must give back exactly the coordinates the parameterizer made; EXPECT_EQ leaves
    // no tolerance.
    param.set_Texture_Scale(1.0);
    cntr.Apply_TextureXform(param);
    for (std::size_t k = 0; k < made.size(); ++k) EXPECT_EQ(cntr.Decals()[k]->TexCoordArray(), made[k]);

    // Other scales stretch about the centre; a coordinate array of the wrong length is rebuilt.
    param.set_Texture_Scale(2.0);
    // Shortening splat 1's coordinate array checks that the transform rebuilds it to the parameter
    // array's length rather than writing only the entries present.
    cntr.Decals()[1]->TexCoordArray().resize(2);
    cntr.Apply_TextureXform(param);
    for (KxCDecal* d : cntr.Decals()) {
        // Expected mapping: coordinate = parameter × 2 + (0.5, 0.5), so parameter (0, 0) lands on
        // the texture centre (0.5, 0.5) and (0.25, 0) on (1.0, 0.5).
        ASSERT_EQ(d->TexCoordArray().size(), d->ParameterArray().size());
        for (std::size_t i = 0; i < d->ParameterArray().size(); ++i)
            EXPECT_EQ(d->TexCoordArray()[i], d->ParameterArray()[i] * 2.0 + Vec2d(0.5, 0.5));
    }
}

// ---- Drawing ----

using orvane_test::GLTest;

/// Splats on an 11 x 11 vertex grid seen as [0, 10]^2 in the 64 x 64 panel.
class SplatDrawing : public GLTest {
protected:
    // The bounding box is requested because surface-centre markers are drawn only with it (see
    // SurfaceCentresNeedTheBoundingBox). The white background is what the colour counts compare
    // against.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
        orvane_test::Make_Flat_Grid(mesh, 10);
        mesh.Request_TangentPlane();
        mesh.Request_Vertex_Flags();
        mesh.Request_Face_Flags();
        mesh.Request_AABB(false);
        Capture_Square(0, 10);
        panel->set_Back_Color(1, 1, 1, 1);
    }

    void TearDown() override
    {
        // Frees every texture name recorded in textures, both from Black_Texture and from tests
        // that push their own.
        for (GLuint t : textures) glDeleteTextures(1, &t);
    }

    /// A solid, opaque black texture.
    GLuint Black_Texture()
    {
        // 4 × 4 texels of zero bytes with every fourth byte (alpha, from index 3) set to 255,
        // which gives opaque black. The texture is unbound after upload, and its name is recorded
        // so TearDown can delete it.
        std::vector<unsigned char> rgba(4 * 4 * 4, 0);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        textures.push_back(id);
        return id;
    }

    /// A parameterized splat around grid vertex (x, y).
    KxCDecal* Patch(int x, int y, double radius)
    {
        // Index y × 11 + x follows the grid layout; for example, (5, 5) gives vertex 60 at point
        // (5, 5). The fixture container owns the splat.
        auto* d = new KxCDecal;
        d->VertexIdx() = y * 11 + x;
        d->Radius() = radius;
        d->Point3D() = mesh.point(mesh.vertex_handle(d->VertexIdx()));
        cntr.Decals().push_back(d);
        // A temporary container makes Parameterize work on this splat alone. It is emptied before
        // leaving scope because a container deletes its splats (see
        // ClearAndDestructionFreeEverySplat), and cntr still owns this one.
        KxCDecalCntr one;
        one.Decals().push_back(d);
        KxCGEMap::InstancePtr()->Trick() = true;
        EXPECT_TRUE(KxCGEMap::InstancePtr()->Parameterize(&mesh, &one, &param));
        one.Decals().clear();
        return d;
    }

    /// A splat with only a window rectangle and centre.
    KxCDecal* Marker(const Vec2d& lo, const Vec2d& hi, bool boundary, bool visible = true)
    {
        // The window centre is the rectangle's midpoint shifted by 0.5 in x and y, at depth 0.5.
        // For example, (20, 20)-(44, 44) gives (32.5, 32.5). A marker has no patch arrays.
        auto* d = new KxCDecal;
        d->Rectangle().Create(lo, hi);
        d->Point2D() = Vec3d((lo[0] + hi[0]) / 2 + 0.5, (lo[1] + hi[1]) / 2 + 0.5, 0.5);
        d->Boundary() = boundary;
        d->Visible() = visible;
        cntr.Decals().push_back(d);
        return d;
    }

    /// Draws the container as the final rendering does, in the captured camera.
    std::vector<unsigned char> Draw(const KxCDecalCntrProp& prop, KxCAppMesh* m = nullptr)
    {
        // Paint renders the lambda into the panel. The view scope keeps the captured camera for
        // the whole Render call. A null m falls back to the fixture mesh, so a null mesh can only
        // be tested by calling Render directly.
        return Paint([&] {
            const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
            cntr.Render(m ? m : &mesh, &prop);
        });
    }

    // Counts pixels whose RGB matches exactly, ignoring alpha; each pixel takes 4 bytes.
    static int Count_Color(const std::vector<unsigned char>& rgba, int r, int g, int b)
    {
        int n = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) n += rgba[i] == r && rgba[i + 1] == g && rgba[i + 2] == b;
        return n;
    }

    // Both corners are inclusive, so 19 ... 44 spans 26 × 26 pixels. Rows are kSize pixels wide.
    static int Color_In(const std::vector<unsigned char>& rgba, int r, int g, int b, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
                n += rgba[i] == r && rgba[i + 1] == g && rgba[i + 2] == b;
            }
        return n;
    }

    // The arguments follow the order of the property setters: patches, surface centres, window
    // centres, rectangles, boundary colouring.
    static KxCDecalCntrProp Switches(bool decal, bool p3, bool p2, bool rect, bool boundary)
    {
        KxCDecalCntrProp p;
        p.set_Decal(decal);
        p.set_Point3D(p3);
        p.set_Point2D(p2);
        p.set_Rectangle(rect);
        p.set_Boundary(boundary);
        return p;
    }

    KxCAppMesh mesh;
    KxCDecalCntr cntr;
    KxCDecalParam param;
    std::vector<GLuint> textures;
};

TEST_F(SplatDrawing, OnlyVisibleTexturedPatchesDraw)
{
    struct Case {
        const char* name;
        bool texture, visible, decal_switch;
        bool ink;
    };
    const Case cases[] = {
        {"textured and visible", true, true, true, true},
        {"texture name 0", false, true, true, false},
        {"invisible", true, false, true, false},
        {"splats switched off", true, true, false, false},
    };
    // Clear frees the previous round's splat. Its texture stays alive until TearDown.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cntr.Clear();
        KxCDecal* d = Patch(5, 5, 2.5);
        ASSERT_TRUE(d->is_Patch_Ready());
        if (k.texture) d->TextureID() = Black_Texture();
        d->Visible() = k.visible;
        const auto rgba = Draw(Switches(k.decal_switch, false, false, false, false));
        const int ink = orvane_test::Ink(rgba);
        if (!k.ink) {
            EXPECT_EQ(ink, 0);
            continue;
        }
        // The patch (a disc of radius 2.5 cut to grid faces) covers pixels 19 ... 44 at most.
        EXPECT_GT(ink, 300);
        // Every inked pixel must be black, and every one must lie in the box around the patch.
        EXPECT_EQ(Count_Color(rgba, 0, 0, 0), ink); // the texture replaces the white colour
        EXPECT_EQ(Color_In(rgba, 0, 0, 0, 19, 19, 44, 44), ink);
    }
}

TEST_F(SplatDrawing, LaterSplatsDrawOverEarlierOnes)
{
    // Both patches sit on the same vertex with the same radius. Red is drawn second, so not one
    // black pixel may remain.
    KxCDecal* first = Patch(5, 5, 2.5);
    KxCDecal* second = Patch(5, 5, 2.5);
    first->TextureID() = Black_Texture();
    // An opaque red texture for the second one.
    std::vector<unsigned char> rgba(4 * 4 * 4, 0);
    // Sets the red and alpha bytes of each texel to 255, which gives opaque red.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
    GLuint red = 0;
    glGenTextures(1, &red);
    textures.push_back(red);
    glBindTexture(GL_TEXTURE_2D, red);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    second->TextureID() = red;
    const auto img = Draw(Switches(true, false, false, false, false));
    EXPECT_GT(Count_Color(img, 255, 0, 0), 300);
    EXPECT_EQ(Count_Color(img, 0, 0, 0), 0);
}

TEST_F(SplatDrawing, RectanglesAreRedForBoundarySplatsOnlyWithTheBoundarySwitch)
{
    // A visible boundary rectangle at the top left, a visible non-boundary one at the bottom
    // right, and an invisible boundary one at the bottom left.
    Marker(Vec2d(5, 5), Vec2d(25, 25), true);
    Marker(Vec2d(35, 35), Vec2d(58, 58), false);
    Marker(Vec2d(5, 35), Vec2d(25, 58), true, false); // invisible: never outlined
    struct Case {
        const char* name;
        bool boundary;
        bool first_red;
    };
    // With the boundary switch on, boundary rectangles are red; otherwise they are blue. The
    // non-boundary rectangle is blue in both cases.
    for (const Case& k : {Case{"boundary on", true, true}, Case{"boundary off", false, false}}) {
        SCOPED_TRACE(k.name);
        const auto rgba = Draw(Switches(false, false, false, true, k.boundary));
        // Each box reaches one pixel past its rectangle, so the whole outline is counted.
        const int red1 = Color_In(rgba, 255, 0, 0, 4, 4, 26, 26), blue1 = Color_In(rgba, 0, 0, 255, 4, 4, 26, 26);
        const int red2 = Color_In(rgba, 255, 0, 0, 34, 34, 59, 59), blue2 = Color_In(rgba, 0, 0, 255, 34, 34, 59, 59);
        EXPECT_GT(k.first_red ? red1 : blue1, 60);
        EXPECT_EQ(k.first_red ? blue1 : red1, 0);
        EXPECT_GT(blue2, 70);
        EXPECT_EQ(red2, 0);
        // All ink lies in the first two boxes, which shows the invisible third rectangle drew
        // nothing.
        EXPECT_EQ(orvane_test::Ink(rgba), red1 + blue1 + red2 + blue2); // outlines only, nothing else
        // Outlines, not filled: the inside of the first square stays white.
        EXPECT_EQ(Color_In(rgba, 255, 255, 255, 8, 8, 22, 22), 15 * 15);
    }
}

TEST_F(SplatDrawing, WindowCentresAreRedPoints)
{
    // The expected mark is a 5 × 5 block: 25 red pixels, all within 30 ... 34 around (32.5, 32.5).
    // The invisible marker adds none.
    Marker(Vec2d(20, 20), Vec2d(44, 44), false);      // centre at (32.5, 32.5)
    Marker(Vec2d(0, 0), Vec2d(10, 10), false, false); // invisible
    const auto rgba = Draw(Switches(false, false, true, false, false));
    EXPECT_EQ(Count_Color(rgba, 255, 0, 0), 25);
    EXPECT_EQ(Color_In(rgba, 255, 0, 0, 30, 30, 34, 34), 25);
    EXPECT_EQ(orvane_test::Ink(rgba), 25);
}

TEST_F(SplatDrawing, SurfaceCentresNeedTheBoundingBox)
{
    // Zoomed in so that the marker (0.005 x the box diagonal, 0.07) is a few pixels wide.
    Capture_Square(4.5, 5.5);
    KxCDecal* d = Marker(Vec2d(0, 0), Vec2d(1, 1), false);
    d->Point3D() = Vec3d(5, 5, 0);
    const auto with_box = Draw(Switches(false, true, false, false, false));
    // The box diagonal is sqrt(10² + 10²) = sqrt(200) ≈ 14.14, and 0.005 of it is ≈ 0.0707. Across
    // a 1-unit view on 64 pixels, that gives ≈ 4.5 pixels of radius and about 64 inked pixels,
    // with a 30 % tolerance.
    const double r_px = 0.005 * std::sqrt(200.0) * 64;
    EXPECT_NEAR(orvane_test::Ink(with_box), M_PI * r_px * r_px, 0.3 * M_PI * r_px * r_px);
    d->Visible() = false;
    EXPECT_EQ(orvane_test::Ink(Draw(Switches(false, true, false, false, false))), 0);
    d->Visible() = true;
    // Even a visible splat draws no surface centre once the bounding box is released.
    mesh.Release_AABB();
    EXPECT_EQ(orvane_test::Ink(Draw(Switches(false, true, false, false, false))), 0);
}

TEST_F(SplatDrawing, MissingArgumentsDrawNothingAndStateIsRestored)
{
    // A textured patch and a boundary marker, with every switch on, so each drawing path would
    // leave ink.
    KxCDecal* d = Patch(5, 5, 2.5);
    d->TextureID() = Black_Texture();
    Marker(Vec2d(5, 5), Vec2d(25, 25), true);
    const KxCDecalCntrProp all = Switches(true, true, true, true, true);
    int ink = -1;
    // Either argument null must draw nothing.
    Paint([&] {
        cntr.Render(nullptr, &all);
        cntr.Render(&mesh, nullptr);
    });
    ink = orvane_test::Ink(panel->Read_RGBA());
    EXPECT_EQ(ink, 0);

    // GL_POLYGON_MODE writes two values, front and back, into slots 2 and 3.
    GLint before[6], after[6];
    GLboolean enabled_before[5], enabled_after[5];
    const GLenum caps[5] = {GL_BLEND, GL_TEXTURE_2D, GL_LIGHTING, GL_POLYGON_OFFSET_FILL, GL_DEPTH_TEST};
    auto read = [&](GLint* v, GLboolean* e) {
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &v[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v[1]);
        glGetIntegerv(GL_POLYGON_MODE, &v[2]); // front and back
        glGetIntegerv(GL_DEPTH_FUNC, &v[4]);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &v[5]);
        for (int i = 0; i < 5; ++i) e[i] = glIsEnabled(caps[i]);
    };
    GLboolean arrays_after[2];
    // The state is read inside the same view scope, just before and just after Render, so Render
    // must restore what it changes. The vertex and texture-coordinate arrays must also end
    // disabled.
    Paint([&] {
        const KxUtils::KxCViewScope view(KxUtils::KxCViewScope::KxEnumView::Captured);
        read(before, enabled_before);
        cntr.Render(&mesh, &all);
        read(after, enabled_after);
        arrays_after[0] = glIsEnabled(GL_VERTEX_ARRAY);
        arrays_after[1] = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    });
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << "value " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(enabled_after[i], enabled_before[i]) << "capability " << i;
    EXPECT_FALSE(arrays_after[0]);
    EXPECT_FALSE(arrays_after[1]);
    // Render really drew, so the restored state comes after real drawing.
    EXPECT_GT(orvane_test::Ink(panel->Read_RGBA()), 300);
}

// ---- Texturing ----

class Texturing : public ::testing::Test {
protected:
    void Fill(int n)
    {
        // Every third splat (0, 3, 6, ...) is invisible; it must still receive a texture name.
        for (int i = 0; i < n; ++i) {
            auto* d = new KxCDecal;
            d->Visible() = i % 3 != 0; // invisible splats are textured too
            cntr.Decals().push_back(d);
        }
    }

    std::vector<unsigned int> Names()
    {
        std::vector<unsigned int> out;
        for (KxCDecal* d : cntr.Decals()) out.push_back(d->TextureID());
        return out;
    }

    /// The draws of a run after SRand(seed): index floor(r / 32767 x (n - 1)) per splat.
    static std::vector<unsigned int> Expected(unsigned int seed, std::size_t splats,
                                              const std::vector<unsigned int>& list)
    {
        // Reseeds, then takes one draw per splat. With two names, only r = 32767 gives index 1.
        // With three, r below 16383.5 gives 0, 32767 gives 2, and anything else gives 1.
        KxUtils::SRand(seed);
        std::vector<unsigned int> out;
        for (std::size_t i = 0; i < splats; ++i)
            out.push_back(list[static_cast<std::size_t>(std::floor(KxUtils::Rand() / 32767.0 * (list.size() - 1)))]);
        return out;
    }

    KxCAppMesh mesh;
    KxCDecalCntr cntr;
    KxCRandomTexturer& texturer = *KxCRandomTexturer::InstancePtr();
};

TEST_F(Texturing, ListsPickTheExpectedNames)
{
    // With FixRand(true), each Texture call starts from seed 1024, as
    // FixRandRepeatsAndOtherwiseTheSequenceGoesOn shows. Reseeding with 1024 below therefore
    // replays the texturer's draws.
    const orvane_test::FixRand fix(true);
    Fill(200);
    struct Case {
        const char* name;
        std::vector<unsigned int> preferred, full;
        std::function<bool(unsigned int, int)> ok; // texture name, draw r
    };
    // A non-empty preferred list is drawn from instead of the full list. A single name is always
    // chosen, and the last name of a list needs the draw 32767.
    const Case cases[] = {
        {"one texture", {}, {7}, [](unsigned int t, int) { return t == 7; }},
        {"two textures", {}, {3, 5}, [](unsigned int t, int r) { return t == (r == 32767 ? 5u : 3u); }},
        {"preferred list wins", {11}, {3, 5}, [](unsigned int t, int) { return t == 11; }},
        {"preferred pair", {11, 12}, {3}, [](unsigned int t, int r) { return t == (r == 32767 ? 12u : 11u); }},
        {"three textures", {}, {1, 2, 4},
         [](unsigned int t, int r) { return t == (r < 16383.5 ? 1u : r < 32767 ? 2u : 4u); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(texturer.Texture(&mesh, &cntr, k.preferred, k.full));
        KxUtils::SRand(1024);
        const auto names = Names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int r = KxUtils::Rand();
            EXPECT_TRUE(k.ok(names[i], r)) << "splat " << i << " r " << r << " got " << names[i];
        }
    }
}

TEST_F(Texturing, TheLastNameNeedsTheLargestDraw)
{
    // With FixRand(false), the texturer draws from the sequence as seeded here.
    const orvane_test::FixRand fix(false);
    // A seed whose next draw is 32767.
    unsigned int seed = 0;
    // Finds the first seed whose first draw is 32767, the only draw that picks the last of two
    // names.
    for (;; ++seed) {
        KxUtils::SRand(seed);
        if (KxUtils::Rand() == 32767) break;
    }
    Fill(3);
    KxUtils::SRand(seed);
    ASSERT_TRUE(texturer.Texture(&mesh, &cntr, {}, {3, 5}));
    const auto names = Names();
    // The first splat takes that draw, so it must get name 5.
    EXPECT_EQ(names[0], 5u);
    EXPECT_EQ(names, Expected(seed, 3, {3, 5}));
}

TEST_F(Texturing, FixRandRepeatsAndOtherwiseTheSequenceGoesOn)
{
    Fill(50);
    const std::vector<unsigned int> full = {10, 20, 30, 40, 50};
    const orvane_test::FixRand fix(true);
    ASSERT_TRUE(texturer.Texture(&mesh, &cntr, {}, full));
    const auto first = Names();
    // An unrelated draw between the calls must not change the result while FixRand(true) is
    // active.
    KxUtils::Rand(); // whatever happens in between
    ASSERT_TRUE(texturer.Texture(&mesh, &cntr, {}, full));
    EXPECT_EQ(Names(), first);
    EXPECT_EQ(first, Expected(1024, 50, full));

    // Once unfixed, seeding 1024 by hand reproduces the first names. The next call then continues
    // the sequence with new draws.
    const orvane_test::FixRand unfix(false);
    KxUtils::SRand(1024);
    ASSERT_TRUE(texturer.Texture(&mesh, &cntr, {}, full));
    EXPECT_EQ(Names(), first);
    ASSERT_TRUE(texturer.Texture(&mesh, &cntr, {}, full)); // no reseed: the next 50 draws
    EXPECT_NE(Names(), first);
}

TEST_F(Texturing, InvalidInputsFailWithTheirReport)
{
    // Both splats start with texture name 0, and no failing call may change either one.
    Fill(2);
    KxCDecalCntr empty;
    std::vector<KxCDecal*> none;
    // A null mesh or container in the container entry point reports from the base texturer. Every
    // other bad input reports from the random texturer, including those passed to the overload
    // that takes a splat vector.
    const std::string base = "KxCTexturer::Texture: Invalid inputs\n";
    const std::string random = "KxCRandomTexturer::Texture: Invalid inputs\n";
    struct Case {
        const char* name;
        std::function<bool()> call;
        std::string message;
    };
    const Case cases[] = {
        {"entry without mesh", [&] { return texturer.Texture(nullptr, &cntr, {}, {1}); }, base},
        {"entry without container",
         [&] { return texturer.Texture(&mesh, static_cast<KxCDecalCntr*>(nullptr), {}, {1}); }, base},
        {"empty container", [&] { return texturer.Texture(&mesh, &empty, {}, {1}); }, random},
        {"empty full list", [&] { return texturer.Texture(&mesh, &cntr, {}, {}); }, random},
        {"preferred list but empty full list", [&] { return texturer.Texture(&mesh, &cntr, {4}, {}); }, random},
        {"no mesh", [&] { return texturer.Texture(nullptr, cntr.Decals(), {}, {1}); }, random},
        {"no splats", [&] { return texturer.Texture(&mesh, none, {}, {1}); }, random},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testing::internal::CaptureStderr();
        const bool ok = k.call();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), k.message);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Names(), (std::vector<unsigned int>{0, 0}));
    }
}

} // namespace
