#pragma once
// The base of every page of the new-drill wizard: the painted skin background, the instruction text at the bottom
// left and the skinned "< Back", "Next >" and "Cancel" buttons at the bottom right, whose clicks the wizard turns
// into its own page changes.

#include <wx/font.h>
#include <wx/wizard.h>

class NewDrillWizardSelections;
class Wizard;
class myPropertiesButtonHalf;
class myStaticText;
class wxDC;
class wxSizer;

class myWizardPageSimple : public wxWizardPageSimple {
public:
    static constexpr int ID_NEXT = 5120;
    static constexpr int ID_BACK = 5121;
    static constexpr int ID_CANCEL = 5124;

    myWizardPageSimple(
        wxWizard* parent, wxWizardPage* prev, wxWizardPage* next, const wxBitmap& bitmap, bool withInstructions);

    // The instruction text and the three buttons, added to the page's top-level sizer.
    void CreateButtons(wxSizer* sizer);
    virtual void DrawBackground(wxDC& dc);
    virtual void OnPaint(wxPaintEvent& event);

    myPropertiesButtonHalf* GetBackButton() const { return m_back; }
    myPropertiesButtonHalf* GetNextButton() const { return m_next; }
    myPropertiesButtonHalf* GetCancelButton() const { return m_cancel; }
    myStaticText* GetInstructions() const { return m_instructions; }

    // A font of the wizard's labels, given by its pixel height, in the Swiss family; bold ones are at least 12 high.
    static wxFont PixelFont(int pixels, bool italic, bool bold, bool underlined);

protected:
    Wizard* GetOwnerWizard() const;
    NewDrillWizardSelections* GetSelections() const;
    // The wizard pages' messages: an OK box with the caption "Message".
    static void Tell(const wxString& text);

    myPropertiesButtonHalf* m_back = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    myPropertiesButtonHalf* m_cancel = nullptr;
    myStaticText* m_instructions = nullptr;

private:
    void prv_Paint(wxPaintEvent& event) { OnPaint(event); }
    wxDECLARE_EVENT_TABLE();
};
