#include "platform/skin/FittingFont.h"

#include <wx/dc.h>

#include <algorithm>

namespace crv {

int WidestLine(wxDC& dc, const wxFont& face, const wxArrayString& lines)
{
    dc.SetFont(face);
    wxCoord most = 0;
    for (const wxString& line : lines)
        most = std::max(most, dc.GetTextExtent(line).x);
    return most;
}

wxFont FitFontToWidth(wxDC& dc, const wxFont& face, const wxArrayString& lines, int width, int smallest)
{
    wxFont font = face;
    if (!font.IsOk() || width <= 0 || WidestLine(dc, font, lines) <= width)
        return font;
    int pixels = font.GetPixelSize().y;
    while (pixels > smallest) {
        font.SetPixelSize(wxSize(0, --pixels));
        if (WidestLine(dc, font, lines) <= width)
            break;
    }
    return font;
}

} // namespace crv
