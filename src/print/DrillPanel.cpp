#include "print/DrillPanel.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "foundation/VectorFunctions.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/Subset.h"
#include "print/DelayedRedraw.h"
#include "print/DrillPanelGOFunction.h"
#include "print/TextBoxWrap.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "widgets/HighlightTextCtrl.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/log.h>
#include <wx/textctrl.h>

namespace {

DrillPanel* g_instance = nullptr;

// The page's own drawing objects live in this group of the panel.
const char* const kPanelGroup = "DrillPanel";

bool ChineseLocale()
{
    return crv::ports::Settings().IsChineseLocale();
}

wxBitmap LoadQuietly(const wxString& path, wxBitmapType type)
{
    wxLogNull quiet;
    wxBitmap bitmap;
    bitmap.LoadFile(path, type);
    return bitmap;
}

} // namespace

DrillPanel* DrillPanel::GetInstance()
{
    return g_instance;
}

DrillPanel::DrillPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS, "DrillPanel")
{
    if (ChineseLocale())
        m_pageFont = std::make_unique<wxFont>(
            20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "STSongStd-Light-Acro");
    else
        m_pageFont = std::make_unique<wxFont>(wxSize(0, 20), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
            wxFONTWEIGHT_NORMAL, false, wxEmptyString, wxFONTENCODING_DEFAULT);
    m_performers = &PerformerListSingleton::GetInstance();
    m_sets = &DrillSetListSingleton::GetInstance();
    m_gui = Gui::GetInstance();
    m_tools = ToolSingleton::GetInstance();
    m_redraw = std::make_unique<crv::DelayedRedraw>(*this);
    RemovePanelGroup();
    m_deskBitmap = LoadQuietly("bitmaps/Desk_Texture.jpg", wxBITMAP_TYPE_JPEG);
    m_logoBitmap = LoadQuietly("bitmaps/Corvanta.png", wxBITMAP_TYPE_PNG);
    m_lockBitmap = LoadQuietly("bitmaps/lockbig.png", wxBITMAP_TYPE_PNG);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetupPage(wxSize(800, 600));
    m_notesField = new HighlightTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(25, 475), wxSize(480, 80),
        wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "text");
    m_notesField->Hide();
    m_notesField->Bind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
    g_instance = this;
}

DrillPanel::~DrillPanel()
{
    if (g_instance == this)
        g_instance = nullptr;
    m_redraw->Stop();
    m_notesField->Unbind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
    m_panelGroups.RemoveGroup(kPanelGroup);
}

DrillSet* DrillPanel::SetCurrentSet(int set)
{
    m_currentSet = m_sets->GetNumberOfSets() > 0 ? m_sets->GetDrillSetAt(set) : nullptr;
    return m_currentSet;
}

void DrillPanel::RemovePanelGroup()
{
    m_panelGroups.RemoveGroup(kPanelGroup);
}

void DrillPanel::NewDrillShown()
{
    if (DrillSet* first = SetCurrentSet(1)) {
        const double scale = m_gui && m_gui->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07;
        first->SetPageScale(scale, scale);
    }
    FitToPage();
}

void DrillPanel::ShowNotesField(bool shown)
{
    m_notesField->Show(shown);
}

void DrillPanel::prv_PaperFromSetup(double& widthMm, double& heightMm, bool& landscape)
{
    widthMm = 210.0;
    heightMm = 297.0;
    DrillFrame* frame = GetDrillFrame();
    if (wxPageSetupDialogData* setup = frame ? frame->GetPageSetupData() : nullptr) {
        const wxSize paper = setup->GetPaperSize();
        if (paper.x > 0 && paper.y > 0) {
            widthMm = paper.x;
            heightMm = paper.y;
        }
        m_geometry.marginLeft = setup->GetMarginTopLeft().x;
        m_geometry.marginTop = setup->GetMarginTopLeft().y;
        m_geometry.marginRight = setup->GetMarginBottomRight().x;
        m_geometry.marginBottom = setup->GetMarginBottomRight().y;
    }
    landscape = GlobalSettings::GetInstance()->GetPrintData().GetOrientation() == wxLANDSCAPE;
}

crv::PageGeometry DrillPanel::GetGeometry() const
{
    crv::PageGeometry g = m_geometry;
    if (m_gui) {
        g.halfWidth = m_gui->GetHalfWidth();
        g.halfDepth = m_gui->GetHalfDepth();
        g.depthMajor = m_gui->GetMajorDistance(1);
    }
    if (m_currentSet) {
        m_currentSet->GetPageScale(g.scaleX, g.scaleY);
        m_currentSet->GetPageOffset(g.offset);
    }
    return g;
}

void DrillPanel::SetupPage(const wxSize& size)
{
    double w = 0.0, h = 0.0;
    bool landscape = false;
    prv_PaperFromSetup(w, h, landscape);
    m_panelSize = size;
    m_geometry = GetGeometry();
    m_geometry.Setup(w, h, landscape, size);
}

VECTOR3 DrillPanel::FieldToPage(const VECTOR3& p) const
{
    return GetGeometry().FieldToPage(p);
}

wxPoint DrillPanel::FieldToPagePoint(float x, float y) const
{
    return GetGeometry().FieldToPagePoint(x, y);
}

wxRect DrillPanel::FieldToPageRect(const VECTOR3& a, const VECTOR3& b) const
{
    return GetGeometry().FieldToPageRect(a, b);
}

VECTOR3 DrillPanel::FieldToScreen(const VECTOR3& p) const
{
    return GetGeometry().FieldToScreen(p);
}

wxPoint DrillPanel::FieldToScreenPoint(float x, float y) const
{
    return GetGeometry().FieldToScreenPoint(x, y);
}

wxRect DrillPanel::FieldToScreenRect(const VECTOR3& a, const VECTOR3& b) const
{
    return GetGeometry().FieldToScreenRect(a, b);
}

wxSize DrillPanel::FieldToScreenSize(float w, float h) const
{
    return GetGeometry().FieldToScreenSize(w, h);
}

VECTOR3 DrillPanel::ScreenToField(const VECTOR3& pixel) const
{
    return GetGeometry().ScreenToField(pixel);
}

float DrillPanel::ScreenToFieldLength(float pixels) const
{
    return GetGeometry().ScreenToFieldLength(pixels);
}

void DrillPanel::FitToPage()
{
    if (!SetCurrentSet(-1))
        return;
    SetupPage(GetClientSize().x > 0 && GetClientSize().y > 0 ? GetClientSize() : m_panelSize);
    m_currentSet->SetPageOffset(GetGeometry().FitOffset());
    Refresh(true);
}

void DrillPanel::prv_RecordSubsetChange()
{
    int subset = 0;
    const int set = m_sets->GetCurrentSet(&subset);
    if (Subset* live = m_sets->GetSubset(set, subset))
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UASubsetChange>(*live, set, subset));
}

bool DrillPanel::prv_IsLocked() const
{
    const Subset* subset = m_currentSet ? m_currentSet->GetSubset(-1) : nullptr;
    return subset && subset->IsPageViewLocked();
}

void DrillPanel::UpdatePage(float step)
{
    if (!SetCurrentSet(-1))
        return;
    // Recorded also when the zoom is at its limit: the step is still the designer's.
    prv_RecordSubsetChange();
    crv::PageGeometry g = GetGeometry();
    if (!g.Zoom(step))
        return;
    m_currentSet->SetPageScale(g.scaleX, g.scaleY);
    m_currentSet->SetPageOffset(g.offset);
    PositionTextBoxes();
    DelayedWXDraw();
    prv_RefreshNow();
}

void DrillPanel::prv_RefreshNow()
{
    Refresh(true);
    Update();
}

void DrillPanel::DelayedWXDraw()
{
    m_redraw->Request();
}

void DrillPanel::OnNotesText(wxCommandEvent& event)
{
    if (Subset* subset = m_currentSet ? m_currentSet->GetSubset(-1) : nullptr)
        subset->SetNotes(m_notesField->GetValue());
    event.Skip();
}

void DrillPanel::CopyTextBoxSettings(const DrillTextCtrlObj& box, const CountPosition& where)
{
    if (!m_copiedTextBox)
        m_copiedTextBox.emplace(false);
    m_copiedTextBox->CopySettingsFrom(box, true);
    m_copiedPosition = where;
}

void DrillPanel::SetTextBoxTemplate(const DrillTextCtrlObj& box)
{
    if (!m_textBoxTemplate)
        m_textBoxTemplate.emplace(false);
    m_textBoxTemplate->CopySettingsFrom(box, false);
}

std::pair<wxString, int> DrillPanel::prv_FormatTextBoxString(wxDC& dc, const wxString& text, int maxWidth)
{
    wxLogStatus("DrillPanel::prv_FormatTextBoxString");
    return crv::WrapTextBoxString(text, maxWidth, [&dc](const wxString& t) { return dc.GetTextExtent(t).x; });
}

void DrillPanel::DrawTextBoxes(wxDC& dc, bool pdf)
{
    if (!m_currentSet)
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (DrillTextCtrlObj& box : m_currentSet->GetTextCtrlList(-1)) {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        wxRect rect(FieldToPagePoint(box.GetCornerA().x, box.GetCornerA().y),
            FieldToPagePoint(box.GetCornerB().x, box.GetCornerB().y));
        const int wrapWidth = rect.width - 10;
        wxFont font = ChineseLocale()
            ? wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "STSongStd-Light-Acro")
            : box.GetFont();
        const int h = FieldToPageRect(VECTOR3(0, 0, 0), VECTOR3(0, box.GetTextHeight(), 0)).height;
        wxSize pixelSize(0, h > 0 ? h : 50);
        if (pdf)
            pixelSize = wxSize(0, static_cast<int>(pixelSize.y * 1.27f));
        font.SetPixelSize(pixelSize);
        dc.SetFont(font);
        dc.DrawRectangle(rect);
        const wxString text = box.GetText();
        if (!text.empty()) {
            const auto [wrapped, lines] = prv_FormatTextBoxString(dc, text, wrapWidth);
            if (wrapped.empty()) {
                wxLogWarning("DrillPanel::DrawTextBoxes: text box is too small to fit any letters");
            } else {
                if (pdf) {
                    wxCoord w = 0, th = 0, descent = 0;
                    dc.GetTextExtent(wrapped, &w, &th, &descent);
                    rect.y += th - descent;
                }
                rect.Deflate(5, 5);
                dc.SetTextForeground(*wxBLACK);
                dc.DrawLabel(wrapped, rect, wxALIGN_LEFT | wxALIGN_TOP);
            }
        }
        if (box.IsSelected()) {
            box.GetExpandWidget().DrawOnPage(dc, *this);
            box.GetRotateWidget().DrawOnPage(dc, *this, false);
        }
    }
}

void DrillPanel::DrawArrows(wxDC& dc)
{
    if (!m_currentSet)
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    static const VECTOR2 head[3] = { VECTOR2(0, 10), VECTOR2(20, -10), VECTOR2(-20, -10) };
    for (const auto& arrow : m_currentSet->GetArrowList()) {
        if (!arrow || arrow->GetNumberOfNodes() < 2)
            continue;
        const VECTOR3 a = FieldToPage(arrow->GetPointAt(0.0f));
        const VECTOR3 b = FieldToPage(arrow->GetPointAt(1.0f));
        const wxPoint p0(static_cast<int>(a.x), static_cast<int>(a.y));
        const wxPoint p1(static_cast<int>(b.x), static_cast<int>(b.y));
        wxPoint shaft[2] = { p0, p1 };
        dc.DrawLines(2, shaft);
        // A zero-length arrow has no direction of its own: its head points down the page.
        const float angle = p0 == p1 ? 0.0f : -arrow->GetAngleAt(0.99f);
        wxPoint tri[3];
        for (int i = 0; i < 3; ++i) {
            const VECTOR2 r = VectorRotate(head[i], angle);
            tri[i] = wxPoint(static_cast<int>(r.x), static_cast<int>(r.y));
        }
        dc.DrawPolygon(3, tri, p1.x, p1.y, wxODDEVEN_RULE);
        dc.DrawCircle(p0, 10);
    }
}

void DrillPanel::PositionTextBoxes()
{
    if (!SetCurrentSet(-1))
        return;
    auto& boxes = m_currentSet->GetTextCtrlList(-1);
    for (DrillTextCtrlObj& box : boxes) {
        const wxRect rect = FieldToScreenRect(VECTOR3(box.GetCornerA()), VECTOR3(box.GetCornerB()));
        box.SetTextHeight(ScreenToFieldLength(static_cast<float>(box.GetFont().GetPixelSize().y)));
        box.SetCtrlRect(rect);
        if (wxTextCtrl* ctrl = box.GetTextCtrl()) {
            ctrl->SetSize(rect, wxSIZE_AUTO);
            ctrl->Show();
        }
    }
    Refresh(false);
    Update();
    for (DrillTextCtrlObj& box : boxes)
        if (wxTextCtrl* ctrl = box.GetTextCtrl())
            ctrl->Hide();
}
