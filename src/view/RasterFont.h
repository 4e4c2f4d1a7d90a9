#pragma once
// A small bitmap font in display lists (upper-case letters, digits, space and colon, 8 x 13 pixels each) for
// text drawn at a raster position in the field view.

#include <GL/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

class RasterFont {
public:
    static constexpr int kListCount = 128;
    static constexpr int kAdvance = 10;

    // Needs a current GL context; sets the unpack alignment to 1, on which the view's other bitmaps rely.
    RasterFont();
    ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    // Draws the text at the current raster position; characters without a glyph draw nothing.
    void PrintString(const char* text) const;
    void PrintString(const std::string& text) const { PrintString(text.c_str()); }
    GLuint GetListBase() const { return listBase; }
    // Whether the character has a glyph.
    static bool HasGlyph(unsigned char c);
    // The 13 rows of a character's glyph from the bottom row up; null without one.
    static const GLubyte* GetGlyph(unsigned char c);

private:
    static constexpr size_t kMaxKeptTexts = 4096;
    // A text's glyphs side by side in one bitmap, rows from the bottom up.
    struct Composed {
        int width = 0;
        int advance = 0;
        std::vector<GLubyte> rows;
    };
    static Composed prv_Compose(const char* text);

    GLuint listBase = 0;
    mutable std::unordered_map<std::string, Composed> m_texts;
};
