// The GL guards: a texture owner deletes its name exactly once, and the state
// scopes give back what a pass changed however the pass is left.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "gl/KxCGLStateScope.h"
#include "gl/KxCGLTexture.h"
#include "gl/KxOGL.h"
#include "test_support.h"

using KxOGLExt::KxCGLMatrixScope;
using KxOGLExt::KxCGLStateScope;
using KxOGLExt::KxCGLTexture;
using namespace orvane_test;

namespace {

class GLHelpers : public GLTest {
protected:
    /// A texture object that exists (a name only counts as a texture once bound).
    static GLuint New_Texture()
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glBindTexture(GL_TEXTURE_2D, 0);
        return name;
    }
};

// The destructor of the owner is the only thing that deletes the name here, so the test passes
// only if leaving the block is what makes glIsTexture turn false; a default-constructed owner
// holds 0 and has nothing to delete.
TEST_F(GLHelpers, TextureOwnerDeletesItsNameWhenItEnds)
{
    const GLuint name = New_Texture();
    ASSERT_TRUE(glIsTexture(name));
    {
        const KxCGLTexture owner(name);
        EXPECT_EQ(owner.Get(), name);
    }
    EXPECT_FALSE(glIsTexture(name));
    const KxCGLTexture empty; // owns nothing, deletes nothing
    EXPECT_EQ(empty.Get(), 0u);
}

TEST_F(GLHelpers, MovedFromTextureOwnerDeletesNothing)
{
    const GLuint name = New_Texture();
    KxCGLTexture second;
    {
        KxCGLTexture first(name);
        second = std::move(first);
        EXPECT_EQ(first.Get(), 0u);
        KxCGLTexture third(std::move(second));
        EXPECT_EQ(second.Get(), 0u);
        // Ownership goes back to second, which outlives the block, while third ends still holding
        // nothing.
        second = std::move(third);
    }
    EXPECT_TRUE(glIsTexture(name)); // first and third ended without it
    EXPECT_EQ(second.Get(), name);
    // Reset with no argument deletes the currently held name and leaves the owner empty.
    second.Reset();
    EXPECT_FALSE(glIsTexture(name));
}

// Release hands the name back without deleting it. Reset deletes the old name only when the new
// one differs; deleting on a same-name Reset would leave the owner holding a dead texture.
TEST_F(GLHelpers, ReleaseGivesUpAndResetReplacesTheOwnedName)
{
    const GLuint kept = New_Texture(), replaced = New_Texture(), last = New_Texture();
    {
        KxCGLTexture owner(kept);
        EXPECT_EQ(owner.Release(), kept);
        EXPECT_EQ(owner.Get(), 0u);
        owner.Reset(replaced);
        owner.Reset(replaced); // the same name again is kept, not deleted
        EXPECT_TRUE(glIsTexture(replaced));
        owner.Reset(last);
        EXPECT_FALSE(glIsTexture(replaced));
        EXPECT_TRUE(glIsTexture(last));
    }
    EXPECT_TRUE(glIsTexture(kept));
    EXPECT_FALSE(glIsTexture(last));
    // kept was released, so no owner deletes it and the test must do it itself.
    glDeleteTextures(1, &kept);
}

/// Changes depth test, clear colour and pack alignment under a scope; leaves before the end when asked.
bool Guarded_Pass(bool leave_early)
{
    // The colour bit covers the clear colour, the depth bit covers the depth test switch and
    // function, and the client pixel-store bit covers pack alignment. The test below needs all
    // three restored when the scope ends, on either return.
    const KxCGLStateScope state(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_CLIENT_PIXEL_STORE_BIT);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (leave_early) return false;
    // Only the normal path changes the depth function, so restoring it must not depend on which
    // return is taken.
    glDepthFunc(GL_ALWAYS);
    return true;
}

TEST_F(GLHelpers, StateScopeRestoresStateHoweverThePassEnds)
{
    // The stack depths are recorded before any pass so every push can be shown to be matched by a
    // pop.
    GLint attribs = 0, client = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribs);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &client);
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "early exit" : "normal exit");
        // These start values all differ from what Guarded_Pass sets, so a missing restore shows up
        // as a changed value.
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
        glPixelStorei(GL_PACK_ALIGNMENT, 8);

        EXPECT_EQ(Guarded_Pass(early), !early);

        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        std::array<GLfloat, 4> clear{};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
        // Exact float comparison is sound because 1 and 0 are stored exactly.
        EXPECT_EQ(clear, (std::array<GLfloat, 4>{1.0f, 0.0f, 0.0f, 0.0f}));
        GLint func = 0, alignment = 0, attribs_after = 0, client_after = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &func);
        EXPECT_EQ(func, GL_LESS);
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 8);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribs_after);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &client_after);
        EXPECT_EQ(attribs_after, attribs);
        EXPECT_EQ(client_after, client);
    }
}

TEST_F(GLHelpers, StateScopeLeavesAStackWithAnEmptyMaskAlone)
{
    GLint attribs = 0, client = 0, inside_attribs = 0, inside_client = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribs);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &client);
    {
        const KxCGLStateScope pixels(0, GL_CLIENT_PIXEL_STORE_BIT);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &inside_attribs);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &inside_client);
    }
    EXPECT_EQ(inside_attribs, attribs);
    EXPECT_EQ(inside_client, client + 1);
}

TEST_F(GLHelpers, MatrixScopeRestoresTheCurrentMatrix)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1.0, 2.0, 3.0);
    std::array<GLdouble, 16> before{}, inside{}, after{};
    glGetDoublev(GL_MODELVIEW_MATRIX, before.data());
    {
        const KxCGLMatrixScope matrix;
        glRotated(30.0, 0.0, 0.0, 1.0);
        glGetDoublev(GL_MODELVIEW_MATRIX, inside.data());
    }
    glGetDoublev(GL_MODELVIEW_MATRIX, after.data());
    EXPECT_NE(inside, before);
    EXPECT_EQ(after, before);
}

} // namespace
