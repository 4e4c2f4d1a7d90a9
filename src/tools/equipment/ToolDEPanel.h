#pragma once
// The drum-set editor's pane: picks a drum-set profile, edits a private working copy of it (a texture per drum) on
// the panel's own undo stack, and keeps the result as a "*.drum" package in the user's "Drums" folder. The preview
// shows the working copy on a musician of its own.

#include "tools/equipment/EquipmentEditorPanel.h"

#include <memory>

class DrumSet;
class DrumSetSingleton;
class EquipmentTexture;
class ToolDrumEditor;
class myPropertiesButton;
class wxChoice;

class ToolDEPanel : public EquipmentEditorPanel {
public:
    ToolDEPanel(wxWindow* mainFrame, ToolDrumEditor* tool);
    ~ToolDEPanel() override;

    void UpdateToolDisplay() override;
    void PopulateDrumSetListBox() { FillProfileList(); }
    void PopulateEquipmentChoice();

    bool SelectDrumSet(DrumSet* profile);
    bool LoadNewDrumSetTemplate();
    bool SetDrumSetToModel(DrumSet& drumSet);
    void RecordDrumSetChange();
    void DrawPreview(int renderMode);

    void OnListDrumSet(wxCommandEvent& event) { OnListProfile(event); }
    void OnChoiceInstrument(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);

    DrumSet& GetWorkingDrumSet() const { return *_drumSet; }
    EquipmentTexture* GetCurrentEquipment() const { return _currentEquipment; }
    wxListBox* GetDrumSetList() const { return GetProfileList(); }
    wxChoice* GetInstrumentChoice() const { return _instrument; }

protected:
    wxString GetWorkingName() const override;
    wxString GetWorkingCreator() const override;
    bool IsWorkingEditable() const override;
    wxFileName GetWorkingFileName() const override;
    void SetWorkingFileName(const wxFileName& file) override;
    void SetWorkingHeader(const wxString& name, const wxString& creator, bool editable) override;
    bool WriteWorking(const wxFileName& file) override;
    void WorkingChanged() override { SetDrumSetToModel(*_drumSet); }
    int GetProfileCount() const override;
    void* GetProfileAt(int index, wxString& name) const override;
    bool HasProfile(const wxString& name) const override;
    void SelectProfile(void* profile) override { SelectDrumSet(static_cast<DrumSet*>(profile)); }
    bool SelectProfileNamed(const wxString& name) override;
    bool SelectDefaultProfile() override;
    bool LoadTemplate() override { return LoadNewDrumSetTemplate(); }
    void RescanProfiles() override;
    void ProfileRewritten(const wxString& name) override;
    void RemoveProfile(const wxString& name) override;
    bool LoadCandidate(const wxFileName& file) override;
    wxString GetCandidateName() const override;
    bool WriteCandidate(const wxFileName& file) override;
    void TakeCandidate() override;
    void DropCandidate() override;

private:
    // Replaces the working drum set by another one, unloading the old one.
    void prv_TakeWorkingDrumSet(std::unique_ptr<DrumSet> drumSet);

    ToolDrumEditor* _tool;
    DrumSetSingleton* _drumSets;
    std::unique_ptr<DrumSet> _drumSet;
    std::unique_ptr<DrumSet> _candidate;
    EquipmentTexture* _currentEquipment = nullptr;
    wxChoice* _instrument = nullptr;
    myPropertiesButton* _loadTexture = nullptr;
};
