#pragma once
// The page text box tool's pane: new box, confirm the typed text, font, delete; and the copied settings of a box
// pasted as a new box or onto every page, with or without its text.

#include "widgets/ToolPanel.h"

class myPropertiesButton;
class mySkinCheckBox;
class ToolPrintTxtCtrl;

class ToolPTPanel : public ToolPanel {
public:
    // The section headers answer ids 0 to 3: the copy and paste buttons keep clear of them.
    enum { ID_NEW_TEXT_BOX = 1251, ID_CONFIRM = 1252, ID_CHOOSE_FONT = 1007, ID_DELETE = 5038 };

    explicit ToolPTPanel(wxWindow* parent);
    ~ToolPTPanel() override;

    void UpdateToolDisplay() override;

    // The handlers' bodies, for the buttons and the tests.
    void PasteNew();
    // One undo step puts a box on every page but the one the settings were copied from.
    void PasteToAllPages();
    // Removes the selected box (one undo step); false, with no undo step, when it is not on its page.
    bool DeleteSelected();
    void Copy();

    myPropertiesButton* GetCopyButton() const { return m_copy; }
    myPropertiesButton* GetPasteNewButton() const { return m_pasteNew; }
    myPropertiesButton* GetPasteAllButton() const { return m_pasteAll; }
    mySkinCheckBox* GetWithTextCheck() const { return m_withText; }

private:
    ToolPrintTxtCtrl* prv_Tool() const;
    void OnButtonNewTextBox(wxCommandEvent& event);
    void OnButtonConfirmUserText(wxCommandEvent& event);
    void OnButtonChooseFont(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonCopy(wxCommandEvent& event);
    void OnButtonPasteNew(wxCommandEvent& event);
    void OnButtonPasteToAllPages(wxCommandEvent& event);

    myPropertiesButton* m_newBox = nullptr;
    myPropertiesButton* m_copy = nullptr;
    mySkinCheckBox* m_withText = nullptr;
    myPropertiesButton* m_pasteNew = nullptr;
    myPropertiesButton* m_pasteAll = nullptr;

    wxDECLARE_EVENT_TABLE();
};
