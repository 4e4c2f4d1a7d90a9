#pragma once
// Whether a bitmap shows exactly the pixels of an image (the tool-bar tests compare a button's face with its
// skin), and how much of two pictures differs (a drawing made two ways).

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

namespace crvtest {

inline bool SameImage(const wxBitmap& bitmap, const wxImage& image)
{
    if (!bitmap.IsOk() || !image.IsOk())
        return false;
    const wxImage shown = bitmap.ConvertToImage();
    return shown.GetSize() == image.GetSize()
        && std::memcmp(shown.GetData(), image.GetData(), size_t(image.GetWidth()) * image.GetHeight() * 3) == 0;
}

// The share (0 to 1) of pixels where two images of one size differ by more than tolerance in any channel; 1 when
// their sizes differ.
inline double DifferingShare(const wxImage& a, const wxImage& b, int tolerance)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return 1.0;
    const size_t pixels = size_t(a.GetWidth()) * a.GetHeight();
    size_t differing = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (size_t i = 0; i < pixels; ++i, p += 3, q += 3)
        differing += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance
            || std::abs(p[2] - q[2]) > tolerance;
    return pixels ? static_cast<double>(differing) / pixels : 0.0;
}

} // namespace crvtest
