// The raster font in a real GL context: which characters draw, how far the raster position moves, and that
// codes without a glyph (lower case, punctuation, 128 and above) neither draw nor move.

#include "support/GLTestWindow.h"
#include "view/RasterFont.h"

#include <gtest/gtest.h>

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
    ASSERT_NE(font.GetListBase(), 0u);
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

} // namespace
