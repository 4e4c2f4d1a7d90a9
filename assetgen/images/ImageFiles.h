#pragma once
// Writes a drawn picture in the file format its inventory entry names (PNG, GIF, BMP, JPEG, TGA or ICO).

#include "ImageInventory.h"
#include "Raster.h"

#include <string>

namespace crv::gen {

class ImageFiles {
public:
    // matte: colour that partly transparent edge pixels are blended onto where the format keeps only a mask.
    // Writes to a temporary file renamed over the target; returns false (and sets error) on failure.
    static bool Write(
        const ImageEntry& entry, const Raster& picture, const Rgba& matte, const std::string& root, std::string& error);

private:
    static bool prv_WriteTga(const Raster& picture, const std::string& path);
    // One icon file with the picture at its own size (the one loaders pick), then 32 and 16 pixel versions.
    static bool prv_WriteIco(const Raster& picture, const std::string& path);
};

} // namespace crv::gen
