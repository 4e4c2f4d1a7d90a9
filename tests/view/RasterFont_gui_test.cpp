// The raster font in a real GL context: which characters draw, how far the raster position moves, that codes
// without a glyph (lower case, punctuation, 128 and above) neither draw nor move, and that a batch of texts
// lights the very pixels, colours and depths that the glyph bitmaps at the same raster positions light.

#include "support/GLTestWindow.h"
#include "view/RasterFont.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class RasterFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.MakeCurrent()); }

    // Raster x after printing the text from x = 10, and how many pixels it lit.
    std::pair<int, int> Print(const RasterFont& font, const char* text)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, window.Width(), 0, window.Height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        glRasterPos2i(10, 10);
        font.PrintString(text);
        GLint position[4];
        glGetIntegerv(GL_CURRENT_RASTER_POSITION, position);
        std::vector<GLubyte> pixels(static_cast<size_t>(window.Width() * 40 * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, window.Width(), 40, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 3)
            lit += pixels[i] > 128;
        return { position[0], lit };
    }

    crvtest::GLTestWindow window { 200, 60, "raster font" };
};

TEST_F(RasterFontTest, GlyphsDrawAndAdvanceTenPixelsEach)
{
    const RasterFont font;
    ASSERT_NE(font.GetTexture(), 0u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1) << "the edge bars rely on byte-aligned rows";

    struct Case {
        const char* text;
        int advance;
        bool draws;
    };
    const Case cases[] = {
        { "A:0", 30, true }, { "SET 12", 60, true }, { " ", 10, false }, { "abc.,!", 0, false },
        { "\xc3\xa9", 0, false }, // codes of 128 and above
    };
    for (const auto& c : cases) {
        const auto [x, lit] = Print(font, c.text);
        EXPECT_EQ(x - 10, c.advance) << c.text;
        EXPECT_EQ(lit > 0, c.draws) << c.text;
    }
}

TEST_F(RasterFontTest, TellingRowsAreTheGlyphs)
{
    const GLubyte a[13] = { 0x00, 0x00, 0xC3, 0xC3, 0xC3, 0xC3, 0xFF, 0xC3, 0xC3, 0xC3, 0x66, 0x3C, 0x18 };
    const GLubyte zero[13] = { 0x00, 0x00, 0x7E, 0xE7, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xE7, 0x7E };
    EXPECT_TRUE(std::equal(a, a + 13, RasterFont::GetGlyph('A')));
    EXPECT_TRUE(std::equal(zero, zero + 13, RasterFont::GetGlyph('0')));
    for (int c = 0; c < 128; ++c)
        if (const GLubyte* glyph = RasterFont::GetGlyph(static_cast<unsigned char>(c)))
            EXPECT_EQ(glyph[0] | glyph[1], 0) << "bottom rows of " << c;
    EXPECT_FALSE(RasterFont::HasGlyph('a'));
}

// The batch against the glyphs drawn one bitmap each at raster positions set at the same points, over a scene
// that already holds depth: the colour and depth buffers must come out the same, byte for byte.
class RasterFontBatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.MakeCurrent()); }

    struct Buffers {
        std::vector<GLubyte> colour;
        std::vector<GLushort> depth;
    };

    Buffers Draw(const std::function<void()>& project, const std::function<void()>& texts)
    {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.1f, 0.3f, 0.2f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        project();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // An upright wall across the middle of the window: texts behind it are hidden where it stands.
        glColor4f(0.5f, 0.5f, 0.9f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(-0.5f, 0.0f, -0.2f), glVertex3f(0.5f, 0.0f, -0.2f);
        glVertex3f(0.5f, 0.0f, 0.4f), glVertex3f(-0.5f, 0.0f, 0.4f);
        glEnd();
        glColor4f(1.0f, 0.9f, 0.1f, 0.8f);
        texts();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glFinish();
        Buffers b;
        const size_t n = static_cast<size_t>(window.Width()) * window.Height();
        b.colour.resize(n * 4);
        b.depth.resize(n);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, window.Width(), window.Height(), GL_RGBA, GL_UNSIGNED_BYTE, b.colour.data());
        glReadPixels(0, 0, window.Width(), window.Height(), GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, b.depth.data());
        return b;
    }

    // What the field view drew before its texts were batched: a raster position at the point, a move, then a
    // bitmap a glyph.
    static void DrawAsBitmaps(const std::vector<RasterFont::PlacedText>& texts)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const auto& t : texts) {
            glRasterPos3f(t.at.x, t.at.y, t.at.z);
            glBitmap(0, 0, 0.0f, 0.0f, t.moveX, t.moveY, nullptr);
            for (const char c : t.text)
                if (const GLubyte* glyph = RasterFont::GetGlyph(static_cast<unsigned char>(c)))
                    glBitmap(8, 13, 0.0f, 2.0f, static_cast<GLfloat>(RasterFont::kAdvance), 0.0f, glyph);
        }
    }

    crvtest::GLTestWindow window { 320, 200, "raster font batch", true };
};

TEST_F(RasterFontBatchTest, TextsLightWhatTheirBitmapsLight)
{
    const RasterFont font;
    ASSERT_NE(font.GetTexture(), 0u);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    ASSERT_GE(stencilBits, 8) << "overlapping texts colour a pixel once only with a stencil, as the field view has";
    const float aspect = static_cast<float>(window.Width()) / static_cast<float>(window.Height());
    struct Scene {
        const char* name;
        std::function<void()> project;
    };
    const Scene scenes[] = {
        { "top down",
            [&] {
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                glOrtho(-1.3 * aspect, 1.1 * aspect, -1.0, 1.2, -10.0, 50.0);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
            } },
        { "perspective",
            [&] {
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                gluPerspective(45.0, aspect, 0.1, 100.0);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                gluLookAt(0.3, -2.5, 1.2, 0.0, 0.3, 0.1, 0, 0, 1);
                glTranslatef(0.01f, 0.0f, 0.0f);
            } },
    };
    // Centred as labels are, at points between and on pixel edges, behind and before the wall, running off the
    // window, with characters that have no glyph, and one point outside the view that draws nothing. Neighbours
    // differ in depth: where texts of one depth overlap, the bitmaps took the colour once only when the
    // rasteriser's bitmap cache happened to hold them both, which depends on where they fall (the window's size).
    std::vector<RasterFont::PlacedText> texts;
    const char* names[] = { "SALLY 12", "JAMES", "A:B", "lower x", "\xc3\x89MILE", "", "W" };
    for (int i = 0; i < 21; ++i) {
        const std::string name = names[i % 7];
        const VECTOR3 at(
            -1.2f + 0.117f * static_cast<float>(i), -0.9f + 0.093f * static_cast<float>(i), i % 2 == 0 ? 0.0f : 0.21f);
        texts.push_back({ at, -static_cast<float>(name.size()) * RasterFont::kAdvance / 2.0f, -5.0f, name });
    }
    texts.push_back({ VECTOR3(40.0f, 40.0f, 0.0f), 0.0f, 0.0f, "GONE" });
    // Just left of the window (and behind the perspective camera): half the text would fall inside.
    texts.push_back({ VECTOR3(-1.3f * aspect - 0.01f, 0.3f, 0.0f), -30.0f, 0.0f, "CUT OFF" });
    texts.push_back({ VECTOR3(0.3f, -3.0f, 1.2f), -30.0f, 0.0f, "BEHIND" });
    texts.push_back({ VECTOR3(1.05f * aspect, 0.5f, 0.0f), 0.0f, 0.0f, "OFF THE EDGE" });
    texts.push_back({ VECTOR3(0.0f, 0.0f, 0.0f), 0.25f, 0.5f, "HALF PIXEL" });
    // Two texts of one depth over each other: their shared pixels take the colour once, as merged bitmaps do.
    texts.push_back({ VECTOR3(0.5f, 0.5f, 0.0f), 0.0f, 0.0f, "OVERLAP" });
    texts.push_back({ VECTOR3(0.5f, 0.5f, 0.0f), 3.0f, 0.0f, "OVERLAP" });
    for (const Scene& scene : scenes) {
        const Buffers bitmaps = Draw(scene.project, [&] { DrawAsBitmaps(texts); });
        const Buffers batch = Draw(scene.project, [&] { font.PrintStrings(texts); });
        const Buffers none = Draw(scene.project, [] {});
        EXPECT_NE(bitmaps.colour, none.colour) << scene.name << ": the texts drew nothing to compare";
        size_t differing = 0;
        for (size_t i = 0; i < bitmaps.colour.size(); ++i)
            differing += bitmaps.colour[i] != batch.colour[i];
        EXPECT_EQ(differing, 0u) << scene.name << ": colour bytes differ";
        EXPECT_TRUE(bitmaps.depth == batch.depth) << scene.name << ": depths differ";
    }
    // The batch leaves the state it found: no texture, the same matrices, alpha test off.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

} // namespace
