#pragma once
// The wizard's "Step 1" page: the show's title, performing ensemble, drill writer and notes, shown from the
// selections on entry and written back on leaving, in either direction.

#include "wizard/myWizardPageSimple.h"

class CrvTextCtrl;

class WizardProductionInfo : public myWizardPageSimple {
public:
    explicit WizardProductionInfo(wxWizard* parent);

    CrvTextCtrl* GetTitleField() const { return m_title; }
    CrvTextCtrl* GetEnsembleField() const { return m_ensemble; }
    CrvTextCtrl* GetWriterField() const { return m_writer; }
    CrvTextCtrl* GetNotesField() const { return m_notes; }

    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);

private:
    CrvTextCtrl* m_title = nullptr;
    CrvTextCtrl* m_ensemble = nullptr;
    CrvTextCtrl* m_writer = nullptr;
    CrvTextCtrl* m_notes = nullptr;
    wxDECLARE_EVENT_TABLE();
};
