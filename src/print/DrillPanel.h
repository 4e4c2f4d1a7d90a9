#pragma once
// The page (print layout) view, view mode 700: the current set's current subset laid out as the drill page it
// prints as — header with show, production, writer, date and logo, the set strip, the field with the performers,
// the page's text boxes and arrows, the notes — on the paper of the page set-up. One routine draws the page on any
// device context: this panel, a printer page or a PDF page.

#include "frame/PanelMain.h"
#include "model/Groups.h"
#include "model/PageMapping.h"
#include "print/PageGeometry.h"

#include "foundation/CountPosition.h"
#include "model/DrillTextCtrlObj.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <memory>
#include <optional>
#include <utility>

class DrillSet;
class DrillSetListSingleton;
class Gui;
class HighlightTextCtrl;
class PerformerListSingleton;
class ToolSingleton;
class wxDC;

namespace crv {
class DelayedRedraw;
struct SetStripDrill;
} // namespace crv

class DrillPanel : public wxPanel, public crv::PageMapping, public PanelMainPageView {
public:
    explicit DrillPanel(wxWindow* parent);
    ~DrillPanel() override;

    // The one page view, or null while there is none.
    static DrillPanel* GetInstance();

    void SetupPage(const wxSize& size);
    void DrawDrillPage(wxDC& dc);
    void DrawSetStrip(wxDC& dc, double s, bool pdf);
    void DrawDeskBackground(wxDC& dc, int pageWidth);
    void DrawSelectionSquare(wxDC& dc);

    // PanelMainPageView.
    wxWindow* GetPageWindow() override { return this; }
    void FitToPage() override;
    void UpdatePage(float step) override;
    DrillSet* SetCurrentSet(int set) override;
    void RemovePanelGroup() override;
    void NewDrillShown() override;

    void SetPrinting(bool printing) { m_printing = printing; }
    bool IsPrinting() const { return m_printing; }
    void SetSkipHaltPages(bool skip) { m_skipHaltPages = skip; }
    bool GetSkipHaltPages() const { return m_skipHaltPages; }
    void ShowNotesField(bool shown);
    int GetFieldTopPad() const { return m_pdf ? 2 : 5; }

    // Conversions under the current subset's page scale and offset.
    VECTOR3 FieldToPage(const VECTOR3& p) const;
    wxPoint FieldToPagePoint(float x, float y) const override;
    wxRect FieldToPageRect(const VECTOR3& a, const VECTOR3& b) const;
    VECTOR3 FieldToScreen(const VECTOR3& p) const;
    wxPoint FieldToScreenPoint(float x, float y) const override;
    wxRect FieldToScreenRect(const VECTOR3& a, const VECTOR3& b) const;
    wxSize FieldToScreenSize(float w, float h) const override;
    VECTOR3 ScreenToField(const VECTOR3& pixel) const;
    float ScreenToFieldLength(float pixels) const;
    // The geometry as it stands for the current subset (the page set-up of the last draw).
    crv::PageGeometry GetGeometry() const;

    // Text boxes and arrows of the current subset.
    void DrawTextBoxes(wxDC& dc, bool pdf);
    void DrawArrows(wxDC& dc);
    void PositionTextBoxes();
    std::pair<wxString, int> prv_FormatTextBoxString(wxDC& dc, const wxString& text, int maxWidth);
    void CopyTextBoxSettings(const DrillTextCtrlObj& box, const CountPosition& where);
    void SetTextBoxTemplate(const DrillTextCtrlObj& box);
    bool HasCopiedTextBox() const { return m_copiedTextBox.has_value(); }
    const DrillTextCtrlObj& GetCopiedTextBox() const { return *m_copiedTextBox; }
    const CountPosition& GetCopiedPosition() const { return m_copiedPosition; }
    bool HasTextBoxTemplate() const { return m_textBoxTemplate.has_value(); }
    const DrillTextCtrlObj& GetTextBoxTemplate() const { return *m_textBoxTemplate; }

    // Input and redraw.
    void SetFocus() override;
    VECTOR3 EventToFieldPoint(const wxMouseEvent& event) const;
    void DelayedWXDraw();
    crv::DelayedRedraw& GetDelayedRedraw() { return *m_redraw; }
    Groups& GetPanelGroups() { return m_panelGroups; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnNotesText(wxCommandEvent& event);
    void LeftMouseDown(wxMouseEvent& event);
    void LeftMouseUp(wxMouseEvent& event);
    void MiddleMouseDown(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void RightMouseUp(wxMouseEvent& event);
    void MouseMotion(wxMouseEvent& event);
    void MouseWheel(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);

    void DrawPageField(wxDC& dc, bool pdf);
    void DrawLockIcon(wxDC& dc, int h10);
    void prv_PaperFromSetup(double& widthMm, double& heightMm, bool& landscape);
    void prv_RecordSubsetChange();
    crv::SetStripDrill prv_StripDrill() const;
    bool prv_IsLocked() const;
    void prv_RefreshNow();

    Groups m_panelGroups { true };
    PerformerListSingleton* m_performers = nullptr;
    DrillSetListSingleton* m_sets = nullptr;
    Gui* m_gui = nullptr;
    ToolSingleton* m_tools = nullptr;
    std::unique_ptr<wxFont> m_pageFont;
    wxPoint m_mouseAnchor;
    crv::PageGeometry m_geometry;
    HighlightTextCtrl* m_notesField = nullptr;
    wxSize m_panelSize;
    wxPoint m_fieldFrameOrigin;
    wxBitmap m_deskBitmap;
    wxBitmap m_logoBitmap;
    wxBitmap m_lockBitmap;
    std::optional<wxImage> m_logoImage;
    std::pair<int, int> m_hitTextBox { -1, 0 };
    DrillSet* m_currentSet = nullptr;
    std::unique_ptr<crv::DelayedRedraw> m_redraw;
    bool m_skipHaltPages = true;
    bool m_printing = false;
    bool m_pdf = false;
    std::optional<DrillTextCtrlObj> m_copiedTextBox;
    CountPosition m_copiedPosition { 1, 0, 0 };
    std::optional<DrillTextCtrlObj> m_textBoxTemplate;

    wxDECLARE_EVENT_TABLE();
};
