#pragma once
// A small bitmap font (upper-case letters, digits, space and colon, 8 x 13 pixels each) for text drawn at window
// pixels in the field view. Its glyphs sit in one texture, and a frame's texts are drawn together as one batch of
// textured quads, pixel for pixel where bitmaps at the same raster positions would draw them. Where texts of one
// depth overlap, a pixel takes their colour once (with a stencil buffer), as the software rasteriser's merged
// bitmaps showed overlapping labels.

#include "foundation/VECTOR3.h"

#include <GL/gl.h>

#include <string>
#include <vector>

class RasterFont {
public:
    static constexpr int kAdvance = 10;
    static constexpr int kRows = 13;

    // A text whose raster position is set at a point (under the current model-view and projection) and then
    // moved by whole or fractional pixels before the text starts.
    struct PlacedText {
        VECTOR3 at;
        float moveX = 0.0f;
        float moveY = 0.0f;
        std::string text;
    };

    // Needs a current GL context; sets the unpack alignment to 1, on which the view's other bitmaps rely. The
    // texture goes with the context.
    RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    // Draws the text at the current raster position, in the raster colour, and moves the position past it;
    // characters without a glyph draw nothing and take no room.
    void PrintString(const char* text) const;
    void PrintString(const std::string& text) const { PrintString(text.c_str()); }
    // Draws every text in the current colour in one batch. A text whose point lies outside the view draws
    // nothing, as at an invalid raster position; the depth of each is its point's.
    void PrintStrings(const std::vector<PlacedText>& texts) const;
    GLuint GetTexture() const { return m_texture; }
    // Whether the character has a glyph.
    static bool HasGlyph(unsigned char c);
    // The 13 rows of a character's glyph from the bottom row up; null without one.
    static const GLubyte* GetGlyph(unsigned char c);

private:
    // Window position (pixels, depth in 0..1) of a text's raster origin, and its bytes.
    struct WindowText {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 0.0f;
        const char* text = nullptr;
    };
    void prv_Draw(const std::vector<WindowText>& texts) const;

    GLuint m_texture = 0;
    mutable std::vector<GLfloat> m_vertices;
    // Where each run of texts of one depth starts in m_vertices (in vertices), and the stencil value that marks
    // the pixels the last run drew; 255 clears the stencil before the next run.
    mutable std::vector<GLsizei> m_runStarts;
    mutable GLint m_stencilTag = 255;
};
