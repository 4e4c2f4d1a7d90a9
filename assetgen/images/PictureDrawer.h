#pragma once
// Draws the picture of one inventory entry: the skins, symbols, textures and glyphs of the program.

#include "ImageInventory.h"
#include "Raster.h"

namespace crv::gen {

class PictureDrawer {
public:
    struct Picture {
        Raster raster;
        Rgba matte; // what partly transparent edges are blended onto when the file format keeps only a mask
    };

    // Returns false when the entry's drawing family or symbol is unknown.
    static bool Draw(const ImageEntry& entry, Picture& out);
};

} // namespace crv::gen
