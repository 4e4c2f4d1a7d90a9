// The performers drawn on a drill page (page view, printer, PDF) in page units: 100 a field unit, y down.

#include "foundation/VECTOR4.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"

#include <wx/dc.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Dot radius and label height in page units.
constexpr int kPageDotRadius = 20;
constexpr int kPageLabelHeight = 45;

wxColour ToColour(const VECTOR4& c)
{
    const auto channel = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return wxColour(channel(c[0]), channel(c[1]), channel(c[2]));
}

} // namespace

void PerformerListSingleton::DrawOnDC(wxDC& dc, bool pdf, int set, int subset, bool showSelection)
{
    if (m_performers.empty())
        return;
    if (set < 0)
        set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    int ox = 0, oy = 0;
    crv::ports::Field().GetCanvasDrawOrigin(ox, oy);
    const auto toPage = [ox, oy](float x, float y) {
        return wxPoint(static_cast<int>(100.0f * x) + ox, static_cast<int>(-100.0f * y) + oy);
    };
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    const bool oneColour = settings.GetColourAllPerformers();
    const wxColour printColour = settings.GetPerformerPrintColour();
    const bool labels = settings.GetShowLabels();

    // Labels are text on the DC, so a PDF keeps them as text. A PDF's points run larger than the screen's pixels.
    // The designer's label font (its face, weight and style) at the page's label height.
    const wxSize labelSize(0, pdf ? static_cast<int>(kPageLabelHeight * 1.27f) : kPageLabelHeight);
    wxFont font = m_labelFont.IsOk() ? m_labelFont
                                     : wxFont(labelSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    font.SetPixelSize(labelSize);
    dc.SetFont(font);
    dc.SetTextForeground(oneColour ? printColour : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxPen leader(wxColour(90, 90, 90), 2);
    const wxPen outline(oneColour ? printColour : *wxBLACK, 3);
    // Each pen or brush handed to the device context is made again as a drawing object: only changes are handed.
    const wxPen* pen = nullptr;
    std::optional<wxColour> brushColour;
    std::vector<wxPoint> selected;
    for (const auto& performer : m_performers) {
        const Performer& p = *performer;
        if (!p.IsShown())
            continue;
        const VECTOR3 at = p.GetCurrentPosition();
        const wxPoint c = toPage(at.x, at.y);
        if (labels) {
            // The label sits where the field view puts it: the offset points from the label to the dot.
            const VECTOR2 offset = p.GetLabelOffset(set, subset);
            const wxPoint l = toPage(at.x - offset.x * 0.01f, at.y - offset.y * 0.01f);
            if (pen != &leader)
                dc.SetPen(leader), pen = &leader;
            dc.DrawLine(c, l);
            const wxString name = wxString::FromUTF8(p.GetName());
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(name, &w, &h);
            dc.DrawText(name, l.x - w / 2, l.y - h / 2);
        }
        const wxColour fill = oneColour ? printColour : ToColour(p.GetColour());
        if (pen != &outline)
            dc.SetPen(outline), pen = &outline;
        if (brushColour != fill)
            dc.SetBrush(wxBrush(fill)), brushColour = fill;
        if (p.IsProp())
            dc.DrawRectangle(c.x - kPageDotRadius, c.y - kPageDotRadius, 2 * kPageDotRadius, 2 * kPageDotRadius);
        else
            dc.DrawCircle(c, kPageDotRadius);
        if (showSelection && p.IsSelected())
            selected.push_back(c);
    }
    // The selection's rings go over every dot and label, all with one pen.
    if (selected.empty())
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(255, 140, 0), 5));
    for (const wxPoint& c : selected)
        dc.DrawCircle(c, kPageDotRadius + 8);
}
