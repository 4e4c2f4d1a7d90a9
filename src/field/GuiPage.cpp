// The canvas drawn on a page (page view, printing, PDF) in page units of 0.1 foot.

#include "field/Gui.h"
#include "foundation/MiscDraw.h"
#include "model/SettingsPort.h"
#include "platform/pdf/wxPdfDC.h"

#include <wx/dc.h>
#include <wx/intl.h>

namespace {

int Trunc(double v)
{
    return static_cast<int>(v);
}

} // namespace

void Gui::DrawCanvas(wxDC& dc, bool toPdf)
{
    prv_CreateCanvasFonts();
    const float F = _halfWidth * 200.0f;
    const float G = _halfDepth * 200.0f;
    const float mx = _majorDistance[0] * 10.0f;
    const float my = _majorDistance[1] * 10.0f;
    const float nx = _minorDivisions[0] != 0 ? mx / static_cast<float>(_minorDivisions[0]) : 0.0f;
    _pageOrigin[0] = Trunc(F / 2.0f);
    _pageOrigin[1] = Trunc(G / 2.0f + my);
    const int ox = _pageOrigin[0];
    wxPen pen(_pageColours[0], 12, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);

    if (_useFloorImage && crv::ports::Settings().GetCanvasTextures() && _floorBitmap.IsOk()) {
        auto* pdfDC = toPdf ? wxDynamicCast(&dc, wxPdfDC) : nullptr;
        wxPdfDocument* doc = pdfDC ? pdfDC->GetPdfDocument() : nullptr;
        if (doc) {
            wxImage image = _floorBitmap.ConvertToImage();
            image.Rescale(Trunc(F), Trunc(G), wxIMAGE_QUALITY_NORMAL);
            const double previous = doc->GetImageScale();
            doc->SetImageScale(1);
            doc->Image("CanvasImage", image, 0, my, 0, 0, wxPdfLink(-1), 0, false, 75);
            doc->SetImageScale(previous);
        } else {
            double sx = 1.0, sy = 1.0;
            dc.GetUserScale(&sx, &sy);
            const double kx = F / _floorBitmap.GetWidth();
            const double ky = G / _floorBitmap.GetHeight();
            dc.SetUserScale(kx * sx, ky * sy);
            dc.DrawBitmap(_floorBitmap, 0, Trunc(my / ky), false);
            dc.SetUserScale(sx, sy);
        }
    }

    if (crv::ports::Settings().GetShowGrid())
        prv_DrawPageGrid(dc, toPdf, F, G, mx, my, nx);
    if (_fieldType != FIELD_CUSTOM)
        prv_DrawPageFootball(dc, toPdf, F, G, my);

    pen = dc.GetPen();
    pen.SetWidth(_pageOutlineWidth);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, Trunc(my), Trunc(F), Trunc(G));
    dc.SetTextForeground(_pageColours[0]);

    wxFont font = crv::ports::Settings().IsChineseLocale() ? wxFont(wxFontInfo(20).FaceName("STSongStd-Light-Acro"))
                                                           : *_smallFont;
    font.SetPixelSize(wxSize(0, _fieldType == FIELD_CUSTOM ? 15 : 45));
    dc.SetFont(font);
    dc.SetTextBackground(wxColour(0, 0, 0, 0));
    crv::misc::DrawTextCentred(dc, _("Front"), wxPoint(ox, Trunc(2 * my + G)), toPdf);
    const wxString back = _("Back");
    wxCoord bw = 0, bh = 0;
    dc.GetTextExtent(back, &bw, &bh);
    crv::misc::DrawTextCentred(dc, back, wxPoint(ox, -bh), toPdf);
    dc.SetFont(wxNullFont);
}

void Gui::prv_DrawPageGrid(wxDC& dc, bool toPdf, float F, float G, float mx, float my, float nx)
{
    CanvasGridIterator& xi = *_widthIterator;
    CanvasGridIterator& yi = *_depthIterator;
    xi.Reset();
    yi.Reset();
    dc.SetBrush(*wxBLACK_BRUSH);
    const bool custom = _fieldType == FIELD_CUSTOM;
    const int bottom = Trunc(2 * my + G);

    wxPen pen(_pageColours[2], 1, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    while (yi.HasNextSmall()) {
        const int y = Trunc(yi.GetNextSmallInPixels());
        dc.DrawLine(Trunc(-mx), y, Trunc(F + mx), y);
    }
    while (xi.HasNextSmall()) {
        const int x = Trunc(xi.GetNextSmallInPixels());
        dc.DrawLine(x, 0, x, bottom);
    }

    pen.SetColour(_pageColours[1]);
    pen.SetWidth(4);
    dc.SetPen(pen);
    if (custom && _smallFont)
        dc.SetFont(*_smallFont);
    while (xi.HasNext()) {
        const int x = Trunc(xi.GetNextInPixels());
        dc.DrawLine(x, 0, x, bottom);
        if (!custom)
            continue;
        wxString label;
        xi.GetGridMarkerPruned(label);
        if (label.empty())
            continue;
        wxCoord w = 0, hgt = 0;
        dc.GetTextExtent(label, &w, &hgt);
        crv::misc::DrawTextAt(dc, label, wxPoint(Trunc(x - w / 2), Trunc(G + 2 * my + hgt - hgt / 2)), toPdf);
        crv::misc::DrawRotatedTextAt(dc, label, wxPoint(Trunc(x + w / 2), Trunc(-hgt + hgt / 2)), 180.0, toPdf);
    }
    while (yi.HasNext()) {
        const int y = Trunc(yi.GetNextInPixels());
        dc.DrawLine(Trunc(-mx), y, Trunc(F + mx), y);
        if (!custom)
            continue;
        wxString label;
        yi.GetGridMarkerPruned(label);
        if (label.empty())
            continue;
        wxCoord w = 0, hgt = 0;
        dc.GetTextExtent(label, &w, &hgt);
        crv::misc::DrawTextAt(dc, label, wxPoint(Trunc(-w - (mx + nx)), Trunc(y - hgt / 2)), toPdf);
        crv::misc::DrawRotatedTextAt(dc, label, wxPoint(Trunc(F + mx + nx + w), Trunc(y + hgt / 2)), 180.0, toPdf);
    }
}

void Gui::prv_DrawPageFootball(wxDC& dc, bool toPdf, float F, float G, float my)
{
    struct Rows {
        int type;
        float r1;
        float r2;
    };
    static const Rows rows[] = {
        { FIELD_COLLEGE, 600.0f, 1000.0f },
        { FIELD_HIGH_SCHOOL, 533.3f, 1066.6f },
        { FIELD_PERFECT_COLLEGE, 600.0f, 975.0f },
        { FIELD_PERFECT_HIGH_SCHOOL, 525.0f, 1050.0f },
        { FIELD_390, 720.0f, 1230.0f },
        { FIELD_NFL, 709.0f, 893.0f },
    };
    float r1 = 600.0f;
    float r2 = 1000.0f;
    for (const Rows& r : rows)
        if (r.type == _fieldType) {
            r1 = r.r1;
            r2 = r.r2;
        }
    const float N = 150.0f;
    const float up = my + r1;
    const float lo = my + r2;
    const float t = my / 3.0f;

    wxPen pen(_pageColours[0], 5, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    for (float x = 2 * N; x <= F - 2 * N; x += N) {
        dc.DrawLine(Trunc(x - 37.5f), Trunc(up), Trunc(x + 37.5f), Trunc(up));
        dc.DrawLine(Trunc(x - 37.5f), Trunc(lo), Trunc(x + 37.5f), Trunc(lo));
        dc.DrawLine(Trunc(x), Trunc(my), Trunc(x), Trunc(G + my));
        if (x >= F - 2 * N)
            continue;
        for (int j = 1; j <= 4; ++j) {
            const float u = x + 30.0f * static_cast<float>(j);
            dc.DrawLine(Trunc(u), Trunc(my), Trunc(u), Trunc(my + t));
            dc.DrawLine(Trunc(u), Trunc(G + my), Trunc(u), Trunc(G + my - t));
            dc.DrawLine(Trunc(u), Trunc(up), Trunc(u), Trunc(up - t));
            dc.DrawLine(Trunc(u), Trunc(lo), Trunc(u), Trunc(lo + t));
        }
    }

    if (_largeFont) {
        const wxSize saved = _largeFont->GetPixelSize();
        _largeFont->SetPixelSize(wxSize(0, toPdf ? 110 : 80));
        dc.SetFont(*_largeFont);
        dc.SetTextForeground(_pageColours[3]);
        dc.SetTextBackground(wxColour(0, 0, 0, 0));
        // Every ten yards, from the 50 to the 10: numbers on the five-yard lines too ran into each other, and a
        // goal line carries none.
        for (int n = 50; n >= 10; n -= 10) {
            const wxString text = wxString::Format("%d", n);
            wxCoord w = 0, h = 0, descent = 0, leading = 0;
            dc.GetTextExtent(text, &w, &h, &descent, &leading);
            const int bottom = Trunc(G - 283 + Trunc(my));
            const int top = 283 + Trunc(my) + leading;
            const int x = Trunc(30.0f * n + 2 * N);
            const int xm = Trunc(F - x);
            for (int at : { x, xm }) {
                crv::misc::DrawTextAt(dc, text, wxPoint(at - w / 2, bottom), toPdf);
                crv::misc::DrawRotatedTextAt(dc, text, wxPoint(at + w / 2, top), 180.0, toPdf);
            }
        }
        _largeFont->SetPixelSize(saved);
    }

    pen.SetWidth(1);
    dc.SetPen(pen);
    const int ox = _pageOrigin[0];
    const int oy = _pageOrigin[1];
    const wxPoint a[4] = { { ox - 30, Trunc(oy - 20) }, { Trunc(ox - 17.5), Trunc(oy - 15) },
        { ox + 30, Trunc(oy + 20) }, { Trunc(ox + 17.5), Trunc(oy + 15) } };
    const wxPoint b[4] = { { ox - 30, Trunc(oy + 20) }, { Trunc(ox - 17.5), Trunc(oy + 15) },
        { ox + 30, Trunc(oy - 20) }, { Trunc(ox + 17.5), Trunc(oy - 15) } };
    dc.DrawPolygon(4, a, 0, 0, wxODDEVEN_RULE);
    dc.DrawPolygon(4, b, 0, 0, wxODDEVEN_RULE);
}
