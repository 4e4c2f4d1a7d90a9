#pragma once
// The dot sheet tool's pane: page navigation and font size of the sheets shown in the page view, the format and
// content options (saved at once in the settings), the range and performers to print with Print, Save PDF and
// Preview, and the 24 grid names the sheets use. While it lives, a handler pushed on the page view paints the
// current dot-sheet page there and swallows the page's mouse and key input.

#include "foundation/CountPosition.h"
#include "widgets/ToolPanel.h"

#include <wx/event.h>

#include <array>
#include <memory>

class DrillPanel;
class PrintoutDotSheet;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class myStaticText;
class CrvTextCtrl;
class wxChoice;
class wxSpinEvent;

class ToolPDSPanel : public ToolPanel {
public:
    static constexpr int kGridNames = 24;
    enum { ID_SPIN_PAGE = 10000, ID_SPIN_FONT_SIZE = 10001, ID_GRID_NAME_FIRST = 10003 };

    class DotSheetEventHandler : public wxEvtHandler {
    public:
        DotSheetEventHandler(DrillPanel* pageView, PrintoutDotSheet* printout);
        ~DotSheetEventHandler() override = default;
        void SetPage(int number) { page = number; }
        int GetPage() const { return page; }

    private:
        void OnPaint(wxPaintEvent& event);
        void OnRightDown(wxMouseEvent& event);
        // The page view's own input is suspended while the sheets are shown.
        void OnIgnoreMouse(wxMouseEvent& event);
        void OnIgnoreKey(wxKeyEvent& event);

        DrillPanel* pageView;
        PrintoutDotSheet* printout;
        int page = 1;

        wxDECLARE_EVENT_TABLE();
    };

    explicit ToolPDSPanel(wxWindow* parent);
    ~ToolPDSPanel() override;

    void UpdateToolDisplay() override;

    // The confirmation text of Print (print true) or Save PDF.
    wxString GetConfirmation(bool print) const;
    bool prv_ConfirmDotSheets(bool print);

    PrintoutDotSheet& GetPrintout() const { return *printout; }
    int GetCurrentPage() const { return currentPage; }
    int GetLastPage() const { return lastPage; }
    int GetFontSize() const { return fontSize; }
    const CountPosition& GetRangeBegin() const { return rangeBegin; }
    const CountPosition& GetRangeEnd() const { return rangeEnd; }
    DotSheetEventHandler* GetViewHook() const { return viewHook; }
    mySpinCtrl* GetPageSpin() const { return m_pageSpin; }
    mySpinCtrl* GetFontSpin() const { return m_fontSpin; }
    mySkinSliderHorz* GetPageSlider() const { return m_pageSlider; }
    mySkinSliderHorz* GetFontSlider() const { return m_fontSlider; }
    wxChoice* GetFormatChoice() const { return m_format; }
    wxChoice* GetPerformersChoice() const { return m_performers; }
    myStaticText* GetPageCountLabel() const { return m_pageCount; }
    CrvTextCtrl* GetGridNameField(int index) const { return m_gridFields[index]; }
    // The options' check boxes: 0 All Black, 1 Real Names, 2 Merge, 3 Step Size, 4 Colloquial, 5 Expressive,
    // 6 Rehearsal Mark, 7 Quillet Next, 8 Use Short Forms.
    mySkinCheckBox* GetOption(int index) const { return m_options[index]; }
    myPropertiesButtonHalf* GetPrintButton() const { return m_print; }
    myPropertiesButtonHalf* GetSavePdfButton() const { return m_savePdf; }
    myPropertiesButtonHalf* GetPreviewButton() const { return m_preview; }

    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonSavePdf(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);

private:
    enum Option {
        ALL_BLACK,
        REAL_NAMES,
        MERGE,
        STEP_SIZE,
        COLLOQUIAL,
        EXPRESSIVE,
        REHEARSAL_MARK,
        QUILLET_NEXT,
        SHORT_FORMS
    };

    void prv_UpdatePrintout();
    void prv_ShowPage(int page);
    void prv_PageControls();
    void OnSpinPage(wxSpinEvent& event);
    void OnSpinFontSize(wxSpinEvent& event);
    void OnTextGridName(wxCommandEvent& event);
    void OnSliderPage(wxCommandEvent& event);
    void OnSliderFontSize(wxCommandEvent& event);
    void OnChoiceFormat(wxCommandEvent& event);
    void OnChoicePerformers(wxCommandEvent& event);
    void OnCheckOption(wxCommandEvent& event);
    void OnButtonResetGridNames(wxCommandEvent& event);
    void prv_Bind(bool bind);

    std::unique_ptr<PrintoutDotSheet> printout;
    DotSheetEventHandler* viewHook = nullptr;
    DrillPanel* pageView = nullptr;
    int fontSize = 12;
    int firstPage = 1;
    int lastPage = 1;
    int fromPage = 1;
    int toPage = 1;
    int currentPage = 1;
    CountPosition rangeBegin { 1, 0, 0 };
    CountPosition rangeEnd { 1, 0, 0 };
    bool m_updating = false;

    mySpinCtrl* m_pageSpin = nullptr;
    myStaticText* m_pageCount = nullptr;
    mySkinSliderHorz* m_pageSlider = nullptr;
    mySpinCtrl* m_fontSpin = nullptr;
    mySkinSliderHorz* m_fontSlider = nullptr;
    wxChoice* m_format = nullptr;
    wxChoice* m_performers = nullptr;
    std::array<mySkinCheckBox*, 9> m_options {};
    myStaticText* m_beginLabel = nullptr;
    myStaticText* m_endLabel = nullptr;
    myPropertiesButtonHalf* m_print = nullptr;
    myPropertiesButtonHalf* m_savePdf = nullptr;
    myPropertiesButtonHalf* m_preview = nullptr;
    myPropertiesButtonHalf* m_resetGridNames = nullptr;
    std::array<CrvTextCtrl*, kGridNames> m_gridFields {};

    wxDECLARE_EVENT_TABLE();
};
