#include "Picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace crv::gen {

namespace {
unsigned char Clamp(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 255));
}

struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    { 'C', { " ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### " } },
    { 'O', { " ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### " } },
    { 'R', { "#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #" } },
    { 'V', { "#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  " } },
    { 'A', { " ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #" } },
    { 'N', { "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #" } },
    { 'T', { "#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  " } },
};
} // namespace

Picture::Picture(int width, int height, assets::RGB fill)
    : m_image(width, height, false)
{
    m_image.SetRGB(wxRect(0, 0, width, height), fill.r, fill.g, fill.b);
}

void Picture::Set(int x, int y, assets::RGB c, unsigned char alpha)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    m_image.SetRGB(x, y, c.r, c.g, c.b);
    if (alpha != 255)
        SetAlpha(x, y, alpha);
}

assets::RGB Picture::Get(int x, int y) const
{
    return { m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y) };
}

void Picture::SetAlpha(int x, int y, unsigned char a)
{
    if (!m_image.HasAlpha())
        m_image.InitAlpha();
    m_image.SetAlpha(x, y, a);
}

void Picture::Rect(int x0, int y0, int x1, int y1, assets::RGB c)
{
    for (int y = std::max(0, y0); y < std::min(Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(Width(), x1); ++x)
            m_image.SetRGB(x, y, c.r, c.g, c.b);
}

void Picture::Ellipse(int cx, int cy, int rx, int ry, assets::RGB c)
{
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const float dx = static_cast<float>(x - cx) / rx, dy = static_cast<float>(y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                Set(x, y, c);
        }
}

void Picture::Border(int width, assets::RGB c)
{
    Rect(0, 0, Width(), width, c);
    Rect(0, Height() - width, Width(), Height(), c);
    Rect(0, 0, width, Height(), c);
    Rect(Width() - width, 0, Width(), Height(), c);
}

void Picture::HStripes(int period, int width, assets::RGB c)
{
    for (int y = 0; y < Height(); y += period)
        Rect(0, y, Width(), y + width, c);
}

void Picture::VStripes(int period, int width, assets::RGB c)
{
    for (int x = 0; x < Width(); x += period)
        Rect(x, 0, x + width, Height(), c);
}

void Picture::VerticalGradient(assets::RGB top, assets::RGB bottom)
{
    for (int y = 0; y < Height(); ++y) {
        const float t = Height() > 1 ? static_cast<float>(y) / (Height() - 1) : 0.0f;
        const assets::RGB c { Clamp(static_cast<int>(top.r + (bottom.r - top.r) * t)),
            Clamp(static_cast<int>(top.g + (bottom.g - top.g) * t)),
            Clamp(static_cast<int>(top.b + (bottom.b - top.b) * t)) };
        Rect(0, y, Width(), y + 1, c);
    }
}

void Picture::Grain(float amount, unsigned seed)
{
    unsigned state = seed * 2654435761u + 1u;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const float f = 1.0f - amount * static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
            m_image.SetRGB(x, y, Clamp(static_cast<int>(m_image.GetRed(x, y) * f)),
                Clamp(static_cast<int>(m_image.GetGreen(x, y) * f)),
                Clamp(static_cast<int>(m_image.GetBlue(x, y) * f)));
        }
}

void Picture::Text(const std::string& text, int x, int y, int scale, assets::RGB c)
{
    for (char ch : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.c != ch)
                continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row][col] == '#')
                        Rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
        }
        x += 6 * scale;
    }
}

bool Picture::SavePng(const std::string& path) const
{
    return m_image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

bool Picture::SaveJpeg(const std::string& path) const
{
    wxImage copy = m_image.Copy();
    copy.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    return copy.SaveFile(path, wxBITMAP_TYPE_JPEG);
}

bool Picture::SaveTga(const std::string& path, bool withAlpha) const
{
    const int w = Width(), h = Height();
    const int bpp = withAlpha ? 4 : 3;
    std::vector<unsigned char> data(18 + static_cast<size_t>(w) * h * bpp);
    unsigned char* hdr = data.data();
    hdr[2] = 2; // uncompressed true colour
    hdr[12] = static_cast<unsigned char>(w & 0xFF);
    hdr[13] = static_cast<unsigned char>(w >> 8);
    hdr[14] = static_cast<unsigned char>(h & 0xFF);
    hdr[15] = static_cast<unsigned char>(h >> 8);
    hdr[16] = static_cast<unsigned char>(bpp * 8);
    hdr[17] = static_cast<unsigned char>(0x20 | (withAlpha ? 8 : 0)); // top-down rows, alpha bits
    unsigned char* p = hdr + 18;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            *p++ = m_image.GetBlue(x, y);
            *p++ = m_image.GetGreen(x, y);
            *p++ = m_image.GetRed(x, y);
            if (withAlpha)
                *p++ = m_image.HasAlpha() ? m_image.GetAlpha(x, y) : 255;
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace crv::gen
