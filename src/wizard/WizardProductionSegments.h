#pragma once
// The wizard's "Step 2" page: how many productions the show has (1 to 100), each a row with its title and music
// file. Changing the count adds or deletes productions at once; titles and music paths are stored on leaving, after
// every title was found present and unique and every music path empty or naming a file.

#include "wizard/myWizardPageSimple.h"

class CrvTextCtrl;
class mySkinScrolledWindow;
class mySpinCtrl;
class wxFlexGridSizer;
class wxSpinEvent;

class WizardProductionSegments : public myWizardPageSimple {
public:
    static constexpr int ID_BROWSE = 0;
    static constexpr int kFirstRowId = 100;
    static constexpr int kMaxProductions = 100;

    explicit WizardProductionSegments(wxWizard* parent);

    void AddProductionRow(int rowId);
    // Sets the count as the spin does (clamped to 1 ... 100) and adds or removes rows with the productions.
    void SetProductionCount(int count);

    mySpinCtrl* GetCountSpin() const { return m_count; }
    int GetRowCount() const;
    CrvTextCtrl* GetTitleField(int row) const;
    CrvTextCtrl* GetMusicField(int row) const;
    wxWindow* GetBrowseButton(int row) const;

    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void OnSpinProductionCount(wxSpinEvent& event);
    void OnButtonBrowseMusic(wxCommandEvent& event);

private:
    wxWindow* prv_GridWindow(size_t item) const;

    mySpinCtrl* m_count = nullptr;
    mySkinScrolledWindow* m_list = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    wxDECLARE_EVENT_TABLE();
};
