#pragma once
// A small built-in stroke font (letters, digits and a few signs) drawn with round-capped strokes.

#include "Raster.h"

#include <string>
#include <vector>

namespace crv::gen {

class StrokeFont {
public:
    // Glyph outlines in font units: cap top at y 0, baseline at y 1, x from 0 to the advance width.
    struct Glyph {
        float advance = 0.5f;
        std::vector<Path> strokes;
    };

    enum class Align { Left, Centre, Right };

    // The glyph of c, or null when the font has none.
    static const Glyph* Find(char c);

    // Strokes of one glyph mapped to pixels: x' = x0 + sx * x, y' = y0 + sy * y.
    static std::vector<Path> Place(const Glyph& g, float x0, float y0, float sx, float sy);

    // Width in pixels of text at the given cap height (letter spacing included, trailing spacing not).
    static float TextWidth(const std::string& text, float capHeight, float xScale = 1);

    // Draws text with its baseline at baselineY; weight is the stroke width as a fraction of capHeight.
    static void Draw(Raster& r, const std::string& text, float x, float baselineY, float capHeight, float weight,
        const Rgba& c, Align align = Align::Left, float xScale = 1);

    // Bounding box of a glyph's stroke centre lines, font units.
    static void Bounds(const Glyph& g, float& x0, float& y0, float& x1, float& y1);
};

} // namespace crv::gen
