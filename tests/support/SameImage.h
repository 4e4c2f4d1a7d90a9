#pragma once
// Whether a bitmap shows exactly the pixels of an image: the tool-bar tests compare a button's face with its skin.

#include <wx/bitmap.h>
#include <wx/image.h>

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

} // namespace crvtest
