#pragma once
// The print mode tool's pane: framing the current page (fit, copy and paste a page view, the same view on every
// page, lock), switching to the other print tools, the page range from the timeline with Print, Save PDF and
// Preview, and the colours of the field markings on the page.

#include "foundation/VECTOR2.h"
#include "widgets/ToolPanel.h"

class Gui;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinSliderHorz;
class myStaticText;
class CrvTextCtrl;
class wxColourPickerCtrl;
class wxColourPickerEvent;

class ToolPMPanel : public ToolPanel {
public:
    // The section headers answer ids 0 to 3: the panel's own buttons keep clear of them.
    enum { ID_SET_ALL_PAGE_VIEWS = 1070, ID_TEXT_BOX_TOOL = 840, ID_ARROW_TOOL = 841, ID_DOT_SHEET_TOOL = 842 };

    struct PageViewClipboard {
        VECTOR2 offset;
        double scaleX = 0.0;
        double scaleY = 0.0;
    };

    explicit ToolPMPanel(wxWindow* parent);
    ~ToolPMPanel() override;

    void UpdateToolDisplay() override;

    int GetFromPage() const { return fromPage; }
    int GetToPage() const { return toPage; }
    // The controls, for the tests that drive the panel as the user does.
    myPropertiesButton* GetFitButton() const { return m_fit; }
    myPropertiesButton* GetCopyViewButton() const { return m_copyView; }
    myPropertiesButton* GetPasteViewButton() const { return m_pasteView; }
    mySkinCheckBox* GetLockCheck() const { return m_lock; }
    mySkinCheckBox* GetColourAllCheck() const { return m_colourAll; }
    myPropertiesButtonHalf* GetPrintButton() const { return m_print; }
    myPropertiesButtonHalf* GetSavePdfButton() const { return m_savePdf; }
    myPropertiesButtonHalf* GetPreviewButton() const { return m_preview; }
    CrvTextCtrl* GetPageRangeField() const { return m_pageRange; }
    wxColourPickerCtrl* GetPicker(int index) const { return m_pickers[index]; }
    myStaticText* GetBeginLabel() const { return m_beginLabel; }
    mySkinSliderHorz* GetOutlineSlider() const { return m_outline; }
    myStaticText* GetEndLabel() const { return m_endLabel; }

    // The PDF confirmation's text for the current range.
    wxString GetPdfConfirmation() const;

private:
    void OnButtonFitToPage(wxCommandEvent& event);
    void OnButtonSetAllPageViews(wxCommandEvent& event);
    void OnButtonTextBoxTool(wxCommandEvent& event);
    void OnButtonArrowTool(wxCommandEvent& event);
    void OnButtonDotSheetTool(wxCommandEvent& event);
    void OnCheckLockPageView(wxCommandEvent& event);
    void OnButtonCopyView(wxCommandEvent& event);
    void OnButtonPasteView(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonPrintPdf(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);
    void OnColourPicked(wxColourPickerEvent& event);
    void OnButtonResetColours(wxCommandEvent& event);
    void OnCheckColourAll(wxCommandEvent& event);
    void OnSliderOutlineThickness(wxCommandEvent& event);
    void prv_Bind(bool bind);
    void prv_StoreRange();

    Gui* gui;
    PageViewClipboard viewClipboard;
    int fromPage = 1;
    int toPage = 1;
    myPropertiesButton* m_fit = nullptr;
    mySkinCheckBox* m_lock = nullptr;
    myPropertiesButton* m_copyView = nullptr;
    myPropertiesButton* m_pasteView = nullptr;
    myStaticText* m_beginLabel = nullptr;
    myStaticText* m_endLabel = nullptr;
    CrvTextCtrl* m_pageRange = nullptr;
    myPropertiesButtonHalf* m_print = nullptr;
    myPropertiesButtonHalf* m_savePdf = nullptr;
    myPropertiesButtonHalf* m_preview = nullptr;
    wxColourPickerCtrl* m_pickers[4] = {};
    myPropertiesButton* m_resetColours = nullptr;
    mySkinCheckBox* m_colourAll = nullptr;
    mySkinSliderHorz* m_outline = nullptr;

    wxDECLARE_EVENT_TABLE();
};
