#pragma once
// The wizard's "Step 3" page: the ensemble as an ordered list of sections, each an equipment item and a number of
// performers, made from the equipment tree, from a preset or from an ensemble file.

#include "wizard/myWizardPageSimple.h"

class EquipmentTexture;
class mySpinCtrl;
class wxChoice;
class wxListBox;
class wxSpinEvent;
class wxTreeCtrl;
class wxTreeEvent;

class WizardPerformerSections : public myWizardPageSimple {
public:
    static constexpr int ID_ADD = 0;
    static constexpr int ID_REMOVE = 1;
    static constexpr int ID_EDIT_COUNT = 2;

    explicit WizardPerformerSections(wxWizard* parent);
    ~WizardPerformerSections() override;

    void AddGroup(EquipmentTexture* equipment, int count);
    void AddGroupById(int id, int count);
    void AddGroupByName(const wxString& name, int count);
    void RemoveGroup(int index);
    void RemoveAllGroups();
    void PopulateEquipmentTree();
    void PopulatePresetChoice();
    // The page's enable states (manual mode without a roster, ensemble mode with one).
    void Update() override;
    // Chooses preset row `row` of the choice as the user would.
    void ChoosePreset(int row);

    wxChoice* GetPresetChoice() const { return m_presets; }
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxListBox* GetSectionList() const { return m_list; }
    wxWindow* GetAddButton() const { return m_add; }
    wxWindow* GetLoadButton() const { return m_load; }
    wxWindow* GetRemoveButton() const { return m_remove; }

    void OnPageChanged(wxWizardEvent& event);
    void OnSpinCount(wxSpinEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListEnsemble(wxCommandEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);

private:
    static wxString prv_RowText(int count, const wxString& name);
    NewDrillWizardSelections* prv_Selections();

    NewDrillWizardSelections* m_selections = nullptr;
    wxChoice* m_presets = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxListBox* m_list = nullptr;
    mySpinCtrl* m_addCount = nullptr;
    mySpinCtrl* m_editCount = nullptr;
    wxWindow* m_add = nullptr;
    wxWindow* m_remove = nullptr;
    wxWindow* m_load = nullptr;
    wxDECLARE_EVENT_TABLE();
};
