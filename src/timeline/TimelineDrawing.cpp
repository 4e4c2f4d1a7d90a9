#include "timeline/TimelineDrawing.h"

#include <wx/dc.h>

#include <algorithm>

const wxColour TimelineDrawing::kSetColour(179, 0, 0);
const wxColour TimelineDrawing::kRehearsalColour(0, 122, 0);
const wxColour TimelineDrawing::kSubsetColour(46, 46, 255);
const wxColour TimelineDrawing::kGreyColour(97, 97, 97);
const wxColour TimelineDrawing::kAllSharedEventColour(238, 67, 17);

namespace {

// The strip's time for a pixel x: the inverse of scrollOffset + ms x zoom / 25.
int PixelToTime(int x, double zoom, int scrollOffset)
{
    if (zoom == 0.0)
        return 0;
    return static_cast<int>((x - scrollOffset) / zoom * 25.0);
}

} // namespace

wxRect TimelineDrawing::GetFlagRect(bool isSet, int x, int dy)
{
    return wxRect(x, (isSet ? 14 : 16) + dy, 24, 11);
}

wxColour TimelineDrawing::FlagColour(bool isSet, bool rehearsalMark, bool greyed)
{
    if (greyed)
        return kGreyColour;
    if (!isSet)
        return kSubsetColour;
    return rehearsalMark ? kRehearsalColour : kSetColour;
}

wxRect TimelineDrawing::DrawMusicBar(wxDC& dc, int x0, int x1, const wxBitmap* fadeStrip)
{
    const wxRect bar(x0, 7, x1 - x0, 8);
    if (fadeStrip && fadeStrip->IsOk() && bar.width > 0) {
        dc.SetClippingRegion(bar);
        dc.DrawBitmap(*fadeStrip, 0, 7, false);
        dc.DestroyClippingRegion();
    }
    return bar;
}

void TimelineDrawing::DrawSetFlag(wxDC& dc, const Flag& flag)
{
    dc.SetBrush(wxBrush(flag.colour, wxBRUSHSTYLE_SOLID));
    const wxRect rect = GetFlagRect(flag.isSet, flag.x, 0);
    dc.DrawRectangle(rect);
    const wxColour text = dc.GetTextForeground();
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(flag.label, flag.x + 2, rect.GetBottom() - 11);
    dc.SetTextForeground(text);
}

void TimelineDrawing::DrawSets(
    wxDC& dc, const std::vector<Flag>& flags, double zoom, int height, int stripWidth, const wxBitmap& flowSelector)
{
    for (const Flag& flag : flags) {
        if (!IsXVisible(flag.x, stripWidth))
            continue;
        dc.DrawLine(flag.x, 16, flag.x, height);
        DrawSetFlag(dc, flag);
        if (flag.last)
            continue;
        const int labelShift = zoom < 0.2 ? 2 : 3;
        dc.DrawText(wxString::Format("%d", flag.counts), (flag.x + flag.nextX) / 2 - labelShift, 24);
        for (int row = 0; row < 2; ++row) {
            const int y = 38 + 18 * row;
            if (flag.focusRight > flag.focusLeft) {
                dc.SetClippingRegion(flag.focusLeft, y, flag.focusRight - flag.focusLeft, 14);
                dc.DrawText(flag.focusNames[row], flag.focusLeft, y);
                dc.DestroyClippingRegion();
            }
            if (flowSelector.IsOk()) {
                dc.SetClippingRegion(flag.focusLeft, y, 600, 140);
                dc.DrawBitmap(flowSelector, flag.focusRight, y, true);
                dc.DestroyClippingRegion();
            }
        }
    }
    dc.SetBrush(wxBrush(kSetColour, wxBRUSHSTYLE_SOLID));
}

int TimelineDrawing::RulerLabelSpacing(double zoom)
{
    if (zoom > 0.1)
        return 5;
    if (zoom > 0.05)
        return 10;
    if (zoom > 0.025)
        return 30;
    if (zoom > 0.01)
        return 60;
    return 300;
}

wxString TimelineDrawing::RulerLabel(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    wxString label;
    if (minutes > 0)
        label << minutes;
    label << ":";
    if (rest <= 5)
        label << "0";
    label << rest;
    return label;
}

void TimelineDrawing::DrawTimeRuler(wxDC& dc, double zoom, int scrollOffset, int stripWidth)
{
    const int first = std::max(0, PixelToTime(-10, zoom, scrollOffset) / 1000);
    const int last = PixelToTime(stripWidth, zoom, scrollOffset) / 1000;
    const float pxPerSecond = 40.0f * static_cast<float>(zoom);
    const int spacing = RulerLabelSpacing(zoom);
    for (int s = first; s <= last; ++s) {
        const int x = static_cast<int>(s * pxPerSecond + scrollOffset);
        if (s % spacing == 0) {
            dc.DrawLine(x, 0, x, 8);
            dc.DrawText(RulerLabel(s), x + 2, 1);
        } else if (zoom > 0.15) {
            dc.DrawLine(x, 0, x, 5);
        }
    }
}

void TimelineDrawing::DrawCountTicks(
    wxDC& dc, double zoom, const std::vector<int>& countPositions, int height, int stripWidth)
{
    if (zoom < 0.2)
        return;
    dc.SetPen(*wxBLACK_PEN);
    for (const int x : countPositions) {
        if (x < 0 || x > stripWidth)
            continue;
        dc.DrawLine(x, 27, x, 32);
        for (int y = 87; y <= height; y += 18)
            dc.DrawLine(x, y, x, y - 5);
    }
}

void TimelineDrawing::DrawPositionMarker(wxDC& dc, int markerX)
{
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint triangle[] = { wxPoint(-5, 0), wxPoint(0, -8), wxPoint(5, 0) };
    dc.DrawPolygon(3, triangle, markerX + 5, 33, wxODDEVEN_RULE);
}

void TimelineDrawing::DrawEventFlag(wxDC& dc, const wxRect& rect)
{
    const wxPoint pennant[]
        = { wxPoint(0, 10), wxPoint(0, 0), wxPoint(rect.width, 0), wxPoint(rect.width, 7), wxPoint(3, 7) };
    dc.DrawPolygon(5, pennant, rect.x, rect.y, wxODDEVEN_RULE);
}

wxColour TimelineDrawing::EventTypeColour(int typeCode)
{
    switch (typeCode) {
    case 1700:
        return wxColour(255, 196, 64); // upper body facings
    case 1701:
        return wxColour(200, 140, 255); // lower body facings
    case 1702:
        return wxColour(96, 200, 96); // equipment change
    case 1704:
        return wxColour(255, 128, 200); // lower body poses
    case 1705:
        return wxColour(64, 200, 220); // instrument events
    case 1706:
        return wxColour(255, 150, 80); // marching technique
    case 1707:
        return wxColour(150, 180, 255); // uniform change
    case 1708:
        return wxColour(180, 220, 80); // equipment texture
    default:
        return *wxWHITE;
    }
}

wxColour TimelineDrawing::EventFlagColour(int members, int selected, int typeCode)
{
    if (selected <= 0)
        return EventTypeColour(typeCode);
    if (members == selected)
        return kAllSharedEventColour;
    const float f = 1.0f - static_cast<float>(members) / static_cast<float>(selected);
    const auto v = static_cast<unsigned char>(std::clamp(static_cast<int>(f * 255.0), 0, 255));
    return wxColour(255, v, v);
}
