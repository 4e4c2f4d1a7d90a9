#pragma once
// The wizard's "Step 4" page: the sections on the left, the uniform profiles of the selected section's model on
// the right with a preview between them; Apply dresses the selected section, Apply To All every section of its model.

#include "wizard/myWizardPageSimple.h"

class wxListBox;
class wxStaticBitmap;
class Uniform;

class WizardWardrobe : public myWizardPageSimple {
public:
    static constexpr int ID_APPLY = 0;
    static constexpr int ID_APPLY_ALL = 1;
    static constexpr int ID_ATTIRE = 2;
    static constexpr int ID_SECTIONS = 3;

    explicit WizardWardrobe(wxWizard* parent);

    void PopulatePerformers();
    void UpdatePerformerLabel(int index);
    void PopulateAttire();
    // The preview file of a profile: its Preview name inside its folder and Directory; empty when the names
    // would lead outside the profile's uniform folder.
    static wxString PreviewPath(const Uniform& uniform);

    wxListBox* GetSectionList() const { return m_sections; }
    wxListBox* GetAttireList() const { return m_attire; }
    wxStaticBitmap* GetPreview() const { return m_preview; }

    void OnPageChanged(wxWizardEvent& event);
    void OnButtonApply(wxCommandEvent& event);
    void OnButtonApplyToAll(wxCommandEvent& event);
    void OnListAttire(wxCommandEvent& event);
    void OnListPerformers(wxCommandEvent& event);

private:
    void prv_ShowPreview(const wxString& file);
    void prv_Dress(int index, const Uniform& uniform);

    NewDrillWizardSelections* m_selections = nullptr;
    wxListBox* m_sections = nullptr;
    wxListBox* m_attire = nullptr;
    wxStaticBitmap* m_preview = nullptr;
    wxDECLARE_EVENT_TABLE();
};
