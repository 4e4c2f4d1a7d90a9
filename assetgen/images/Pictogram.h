#pragma once
// Small flat symbols (tool icons) drawn in a 24-unit design square and scaled to any button size.

#include "Raster.h"

#include <string>

namespace crv::gen {

class Pictogram {
public:
    struct Colours {
        Rgba ink; // main strokes and fills
        Rgba accent; // secondary parts
        Rgba face; // the button face behind the symbol, used to punch holes
        bool colourful = true; // false draws multi-coloured symbols in ink only (disabled look)
    };

    // Draws the named symbol into the square (x, y, size); returns false for an unknown name.
    static bool Draw(Raster& r, const std::string& name, float x, float y, float size, const Colours& colours);
    static bool Exists(const std::string& name);
};

} // namespace crv::gen
