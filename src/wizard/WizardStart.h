#pragma once
// The wizard's welcome page: start a new show (on into the wizard), load a production (a drill file or a show
// archive), load the last opened drill, or visit the web site. Both loads hand the file to the main frame and end
// the wizard as cancelled, so nothing is built from the selections.

#include "wizard/myWizardPageSimple.h"

class myCorvantaButton;
class myStaticText;

class WizardStart : public myWizardPageSimple {
public:
    static constexpr int ID_NEW_SHOW = 0;
    static constexpr int ID_LOAD = 1;
    static constexpr int ID_LOAD_LAST = 2;
    static constexpr int ID_VISIT = 5;

    explicit WizardStart(wxWizard* parent);

    myCorvantaButton* GetLoadLastButton() const { return m_loadLast; }
    myStaticText* GetLoadLastLabel() const { return m_loadLastLabel; }
    const wxString& GetLastDrillPath() const { return m_lastDrill; }

    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void OnWizardCancel(wxWizardEvent& event);
    void OnButtonNewShow(wxCommandEvent& event);
    void OnButtonLoad(wxCommandEvent& event);
    void OnButtonLoadLast(wxCommandEvent& event);
    void OnButtonVisitOnline(wxCommandEvent& event);

private:
    // Ends the wizard as cancelled, as its Cancel button does.
    void prv_CloseAsCancel();

    myCorvantaButton* m_loadLast = nullptr;
    myStaticText* m_loadLastLabel = nullptr;
    wxString m_lastDrill;
    wxDECLARE_EVENT_TABLE();
};
