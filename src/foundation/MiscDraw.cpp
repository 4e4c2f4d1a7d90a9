#include "foundation/MiscDraw.h"

namespace crv::misc {

namespace {

int prv_BaselineShift(wxDC& dc, const wxString& text, int* width = nullptr)
{
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(text, &w, &h, &descent);
    if (width) {
        *width = w;
    }
    return h - descent;
}

} // namespace

void DrawTextAt(wxDC& dc, const wxString& text, wxPoint point, bool forPdf)
{
    const int shift = prv_BaselineShift(dc, text);
    if (forPdf) {
        point.y += shift;
    }
    dc.DrawText(text, point);
}

void DrawTextCentred(wxDC& dc, const wxString& text, wxPoint point, bool forPdf)
{
    int width = 0;
    const int shift = prv_BaselineShift(dc, text, &width);
    point.x -= width / 2;
    if (forPdf) {
        point.y += shift;
    }
    dc.DrawText(text, point);
}

void DrawRotatedTextAt(wxDC& dc, const wxString& text, wxPoint point, double angle, bool forPdf)
{
    const int shift = prv_BaselineShift(dc, text);
    if (forPdf) {
        point.y += (angle > 175.0 && angle < 185.0) ? -shift : shift;
    }
    dc.DrawRotatedText(text, point, angle);
}

} // namespace crv::misc
