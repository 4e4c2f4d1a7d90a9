// Drawing a drill page: header, logo, set strip, field with performers, text boxes and arrows, notes, frame.

#include "print/DrillPanel.h"

#include "field/Gui.h"
#include "foundation/MiscDraw.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/pdf/wxPdfDC.h"
#include "print/DrillPanelGOFunction.h"
#include "print/SetStripLayout.h"
#include "widgets/HighlightTextCtrl.h"

#include <wx/datetime.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>

namespace {

int I(double v)
{
    return static_cast<int>(v);
}

// The project's PDF context places text by its top, as every other context does, so texts on PDF pages are not
// moved down by their ascent.
constexpr bool kLowerPdfText = false;

void SetPixelHeight(wxFont& font, int height)
{
    // A height of 0 keeps the font's previous size rather than a font nobody can read.
    if (height > 0)
        font.SetPixelSize(wxSize(0, height));
}

} // namespace

void DrillPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetMapMode(wxMM_TEXT);
    DrawDrillPage(dc);
}

void DrillPanel::OnEraseBackground(wxEraseEvent&)
{
    // The paint handler paints everything.
}

void DrillPanel::OnSize(wxSizeEvent& event)
{
    Refresh(true);
    event.Skip();
}

crv::SetStripDrill DrillPanel::prv_StripDrill() const
{
    crv::SetStripDrill d;
    int subset = 0;
    d.set = m_sets->GetCurrentSet(&subset);
    d.subset = subset;
    d.setCount = m_sets->GetSetCount();
    DrillSetListSingleton* sets = m_sets;
    d.totalCounts = [sets](int t) { return sets->GetTotalCountsForSet(t); };
    d.subsetCounts = [sets](int t, int k) { return sets->GetCountsForSubset(t, k); };
    d.subsetsOf = [sets](int t) {
        DrillSet* set = t >= 1 && t <= sets->GetSetCount() ? sets->GetDrillSetAt(t) : nullptr;
        return set ? set->GetNumberOfSubsets() : 1;
    };
    d.setLabel = [sets](int t) { return sets->GetSetLabel(t, 0); };
    d.subsetSuffix = [sets](int t, int k) { return sets->GetSubsetSuffix(t, k, false); };
    d.pageLabel = m_sets->GetSetLabel(d.set, d.subset);
    if (m_sets->HasRehearsalMark(d.set, d.subset))
        d.rehearsalMark = m_sets->GetRehearsalMarkText(d.set, d.subset);
    const Subset* s = m_sets->GetSubset(d.set, d.subset);
    d.halt = s && s->IsHalt();
    return d;
}

void DrillPanel::DrawSetStrip(wxDC& dc, double s, bool pdf)
{
    const crv::SetStripDrill drill = prv_StripDrill();
    wxFont labelFont(*m_pageFont);
    SetPixelHeight(labelFont, I(2.5 * s));
    labelFont.SetWeight(wxFONTWEIGHT_NORMAL);
    const auto width = [&](const wxString& t) {
        dc.SetFont(labelFont);
        return dc.GetTextExtent(t).x;
    };
    const auto height = [&](const wxString& t) {
        dc.SetFont(labelFont);
        return dc.GetTextExtent(t).y;
    };
    const crv::SetStripLayout layout = crv::LayOutSetStrip(drill, s, m_geometry.pixelsPerMm, width, height);

    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, I(s / 2.5), wxPENSTYLE_SOLID));
    bool rulerPen = false;
    for (const crv::SetStripItem& item : layout.items) {
        if (item.kind != crv::SetStripItem::Text && !rulerPen) {
            // The title goes first in the bolder pen; the ruler follows in the finer one.
            dc.SetPen(wxPen(*wxBLACK, I(s / 3.0), wxPENSTYLE_SOLID));
            dc.SetBrush(*wxBLACK_BRUSH);
            rulerPen = true;
        }
        switch (item.kind) {
        case crv::SetStripItem::Line:
            dc.DrawLine(item.x1, item.y1, item.x2, item.y2);
            break;
        case crv::SetStripItem::Dot:
            dc.DrawCircle(item.x1, 0, item.x2);
            break;
        case crv::SetStripItem::Marker: {
            const wxPoint tri[3] = { wxPoint(I(-1.5 * s), 0), wxPoint(0, I(-2.0 * s)), wxPoint(I(1.5 * s), 0) };
            dc.DrawPolygon(3, tri, item.x1, 0, wxODDEVEN_RULE);
            break;
        }
        case crv::SetStripItem::Text: {
            wxFont font(*m_pageFont);
            if (item.style == crv::SetStripItem::Title || item.style == crv::SetStripItem::HaltNotice) {
                SetPixelHeight(font, I(5.0 * s));
                font.SetWeight(wxFONTWEIGHT_BOLD);
            } else {
                font = labelFont;
            }
            dc.SetFont(font);
            dc.SetTextForeground(item.style == crv::SetStripItem::HaltNotice ? *wxRED : *wxBLACK);
            if (item.centred)
                crv::misc::DrawTextCentred(dc, item.text, wxPoint(item.x1, item.y1), kLowerPdfText && pdf);
            else
                crv::misc::DrawTextAt(dc, item.text, wxPoint(item.x1, item.y1), kLowerPdfText && pdf);
            if (item.style == crv::SetStripItem::HaltNotice)
                dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            break;
        }
        }
    }
    SetPixelHeight(*m_pageFont, I(2.5 * s));
    m_pageFont->SetWeight(wxFONTWEIGHT_NORMAL);
}

void DrillPanel::DrawDeskBackground(wxDC& dc, int pageWidth)
{
    if (!m_deskBitmap.IsOk() || m_deskBitmap.GetWidth() == 0 || m_deskBitmap.GetHeight() == 0)
        return;
    dc.SetUserScale(1.0, 1.0);
    dc.SetDeviceOrigin(0, 0);
    const wxSize size = dc.GetSize();
    if (size.x <= pageWidth + 1)
        return;
    dc.SetClippingRegion(pageWidth + 1, 0, size.x - pageWidth, size.y);
    const float sx = static_cast<float>(size.x) / m_deskBitmap.GetWidth();
    const float sy = static_cast<float>(size.y) / m_deskBitmap.GetHeight();
    dc.SetUserScale(sx, sy);
    dc.DrawBitmap(m_deskBitmap, I(pageWidth / sx), 0, false);
    dc.DestroyClippingRegion();
    dc.SetUserScale(1.0, 1.0);
}

void DrillPanel::DrawLockIcon(wxDC& dc, int h10)
{
    if (!m_lockBitmap.IsOk() || m_lockBitmap.GetHeight() == 0)
        return;
    double ux = 1.0, uy = 1.0;
    dc.GetUserScale(&ux, &uy);
    const wxPoint origin = dc.GetDeviceOrigin();
    const double k = m_geometry.pixelsPerMm;
    const double scale = static_cast<double>(I(h10 * 0.5)) / m_lockBitmap.GetHeight();
    dc.SetDeviceOrigin(I(1.7 * k), I(30.0 * k));
    dc.SetUserScale(scale, scale);
    dc.DrawBitmap(m_lockBitmap, I(k), I(k), false);
    dc.SetDeviceOrigin(origin.x, origin.y);
    dc.SetUserScale(ux, uy);
}

void DrillPanel::DrawSelectionSquare(wxDC& dc)
{
    if (m_printing)
        return;
    wxPen pen(wxColour("Orange"), 8, wxPENSTYLE_LONG_DASH);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const VECTOR3 a = FieldToPage(m_performers->dragAnchor);
    const VECTOR3 b = FieldToPage(m_performers->dragPoint);
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    dc.DrawRectangle(I(x), I(y), I(std::max(a.x, b.x) - x), I(std::max(a.y, b.y) - y));
}

void DrillPanel::DrawPageField(wxDC& dc, bool pdf)
{
    const crv::PageGeometry g = GetGeometry();
    const float f = static_cast<float>(g.scaleY * g.baseScale);
    wxPdfDocument* doc = nullptr;
    if (pdf)
        if (auto* pdfDC = wxDynamicCast(&dc, wxPdfDC))
            doc = pdfDC->GetPdfDocument();
    if (doc) {
        doc->StartTransform();
        doc->Translate(g.offset.x * g.baseScale, 2.0 + g.offset.y * g.baseScale);
        doc->SetImageScale(2);
        doc->ScaleXY(100.0 * f, 0.0, 0.0);
    } else {
        // Exactly where the conversions put field points, so what is picked is what is drawn.
        dc.SetDeviceOrigin(I(g.offset.x * g.baseScale), I(g.offset.y * g.baseScale));
        dc.SetUserScale(f, f);
    }
    if (m_gui)
        m_gui->DrawCanvasOnDC(dc, pdf);
    m_performers->DrawOnDC(dc, pdf, -1, -1, !pdf && !m_printing);
    DrawTextBoxes(dc, pdf);
    DrawArrows(dc);
    if (doc)
        doc->StopTransform();
}

void DrillPanel::DrawDrillPage(wxDC& dc)
{
    auto* pdfDC = wxDynamicCast(&dc, wxPdfDC);
    m_pdf = pdfDC && pdfDC->GetMapModeStyle() == wxPDF_MAPMODESTYLE_PDF;
    wxPdfDocument* doc = nullptr;
    if (m_pdf) {
        doc = pdfDC->GetPdfDocument();
        if (!doc) {
            wxLogError("DrillPanel::DrawDrillPage: Attempting to print to pdf but pdfDocument does not exist.");
            m_pdf = false;
        } else {
            doc->SetAutoPageBreak(false, 0);
        }
    }
    const bool onScreen = !m_pdf && !m_printing;
    SetCurrentSet(-1);
    SetupPage(dc.GetSize());
    const crv::PageGeometry& g = m_geometry;
    const double k = g.pixelsPerMm;
    const double mL = g.marginLeft, mT = g.marginTop, mR = g.marginRight;

    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (onScreen)
        DrawDeskBackground(dc, g.pageWidth);

    dc.SetDeviceOrigin(I(mL * k), I(mT * k));
    const int h10 = g.printableHeight / 10;
    m_fieldFrameOrigin = wxPoint(I(mL * k), I(GetFieldTopPad() + h10 + mT * k));
    double savedX = 1.0, savedY = 1.0;
    dc.GetUserScale(&savedX, &savedY);

    // Logo, right-aligned in the header, ending above the set strip's title.
    const int fs = I(h10 * 0.6);
    int logoWidth = 0;
    if (m_logoBitmap.IsOk() && m_logoBitmap.GetHeight() > 0)
        logoWidth
            = I(static_cast<float>(I(static_cast<float>(m_logoBitmap.GetWidth()) * fs)) / m_logoBitmap.GetHeight());
    if (logoWidth > 0) {
        if (doc) {
            // The document places in the context's coordinates: these are the page's, not the printable area's.
            dc.SetDeviceOrigin(0, 0);
            doc->SetXY(0, 0);
            if (!m_logoImage)
                m_logoImage = m_logoBitmap.ConvertToImage();
            doc->SetImageScale(5);
            doc->Image("TarnLogo", *m_logoImage, g.printableWidth - logoWidth + mL * k, mT * k, logoWidth, 0,
                wxPdfLink(-1), 0, false, 75);
            dc.SetDeviceOrigin(I(mL * k), I(mT * k));
        } else {
            dc.SetDeviceOrigin(g.printableWidth - logoWidth + I(10.3 * k), I(10.3 * k));
            const double ls = static_cast<double>(fs) / m_logoBitmap.GetHeight();
            dc.SetUserScale(ls, ls);
            dc.DrawBitmap(m_logoBitmap, 0, 0, false);
            dc.SetDeviceOrigin(I(mL * k), I(mT * k));
            dc.SetUserScale(savedX, savedY);
        }
    }

    // Header lines: show, production, writer, print date.
    DrillFrame* frame = GetDrillFrame();
    const ProductionInfo* show = frame ? &frame->GetShow() : nullptr;
    const ProductionSegment* production = show ? show->GetSegment(-1) : nullptr;
    dc.SetTextForeground(*wxBLACK);
    SetPixelHeight(*m_pageFont, h10 / 3);
    dc.SetFont(*m_pageFont);
    crv::misc::DrawTextAt(dc, show ? show->GetName() : wxString(), wxPoint(0, 0), kLowerPdfText && m_pdf);
    crv::misc::DrawTextAt(
        dc, production ? production->GetTitle() : wxString(), wxPoint(0, h10 / 3), kLowerPdfText && m_pdf);
    SetPixelHeight(*m_pageFont, h10 / 6);
    dc.SetFont(*m_pageFont);
    crv::misc::DrawTextAt(
        dc, production ? production->GetWriter() : wxString(), wxPoint(0, 2 * (h10 / 3)), kLowerPdfText && m_pdf);
    wxFont bold = m_pageFont->Bold();
    dc.SetFont(bold);
    crv::misc::DrawTextAt(dc, _("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d"),
        wxPoint(0, 2 * (h10 / 3) + h10 / 6), kLowerPdfText && m_pdf);

    if (onScreen && prv_IsLocked())
        DrawLockIcon(dc, h10);

    SetPixelHeight(*m_pageFont, h10 / 6);
    dc.SetFont(*m_pageFont);

    // Notes band.
    const Subset* subset = m_currentSet ? m_currentSet->GetSubset(-1) : nullptr;
    const wxString notes = subset ? subset->GetNotes() : wxString();
    if (doc) {
        dc.SetDeviceOrigin(0, 0);
        doc->SetXY(mL * k, g.printableHeight + mT * k - h10 + 2 * k);
        doc->MultiCell(0, h10 / 6, notes, 0, wxPDF_ALIGN_LEFT, 0, 6);
        doc->SetXY(0, 0);
        dc.SetDeviceOrigin(I(mL * k), I(mT * k));
    } else if (m_printing) {
        dc.SetDeviceOrigin(I(mL * k), I(g.printableHeight + mT * k - h10));
        dc.SetClippingRegion(0, 0, g.printableWidth, h10 + 24);
        dc.DrawText(notes, 0, 5);
        dc.DestroyClippingRegion();
    } else {
        if (m_notesField->GetValue() != notes)
            m_notesField->ChangeValue(notes);
        m_notesField->SetInsertionPointEnd();
        m_notesField->SetSize(I(mL * k), I(g.printableHeight + mT * k - h10 + 5), g.printableWidth, h10 + 24);
        m_notesField->SetFont(*m_pageFont);
        m_notesField->Show();
    }

    // Set strip in the right half of the header.
    const double s = h10 / static_cast<double>(13.6f);
    dc.SetDeviceOrigin(I(g.pageWidth - mR * k - 95.0 * s), I(h10 - static_cast<double>(3.8f) * s + mT * k));
    DrawSetStrip(dc, s, m_pdf);
    dc.SetDeviceOrigin(0, 0);
    dc.DestroyClippingRegion();

    // Field area, then the page's own drawing objects in the same units.
    dc.SetClippingRegion(m_fieldFrameOrigin, wxSize(g.printableWidth, g.printableHeight - 2 * h10));
    DrawPageField(dc, m_pdf);
    if (Group* group = m_panelGroups.GetGroupByName("DrillPanel"))
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto fn = std::dynamic_pointer_cast<DrillPanelGOFunction>(group->GetAt(i)))
                fn->Invoke(*this, dc);

    dc.DestroyClippingRegion();
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(savedX, savedY);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxPen frameColour(onScreen && prv_IsLocked() ? *wxRED : *wxBLACK, 1, wxPENSTYLE_SOLID);
    frameColour.SetCap(wxCAP_BUTT);
    dc.SetPen(frameColour);
    dc.DrawRectangle(m_fieldFrameOrigin, wxSize(g.printableWidth, g.printableHeight - 2 * h10));
}
