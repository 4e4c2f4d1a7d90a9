#pragma once
// A small raster drawn with plain pixel operations (the generator runs headless) and saved as PNG, JPEG or TGA.

#include "ModelInventory.h"

#include <string>
#include <wx/image.h>

namespace crv::gen {

class Picture {
public:
    Picture(int width, int height, assets::RGB fill);

    int Width() const { return m_image.GetWidth(); }
    int Height() const { return m_image.GetHeight(); }
    void Set(int x, int y, assets::RGB c, unsigned char alpha = 255);
    assets::RGB Get(int x, int y) const;

    void Rect(int x0, int y0, int x1, int y1, assets::RGB c); // half-open [x0, x1) x [y0, y1)
    void Ellipse(int cx, int cy, int rx, int ry, assets::RGB c);
    void Border(int width, assets::RGB c);
    void HStripes(int period, int width, assets::RGB c);
    void VStripes(int period, int width, assets::RGB c);
    void VerticalGradient(assets::RGB top, assets::RGB bottom);
    // Multiplies every pixel by a value in [1 - amount, 1] from a fixed pseudo-random sequence.
    void Grain(float amount, unsigned seed);
    // Block capitals (C, O, R, V, A, N, T, space) of a 5 x 7 pixel font scaled by `scale`.
    void Text(const std::string& text, int x, int y, int scale, assets::RGB c);
    // Alpha from a predicate: the cloth shapes of flags keep RED as their alpha too.
    void SetAlpha(int x, int y, unsigned char a);

    bool SavePng(const std::string& path) const;
    bool SaveJpeg(const std::string& path) const;
    // Uncompressed true-colour TGA (type 2), top-down rows, no image id and no colour map.
    bool SaveTga(const std::string& path, bool withAlpha) const;

private:
    wxImage m_image;
};

} // namespace crv::gen
