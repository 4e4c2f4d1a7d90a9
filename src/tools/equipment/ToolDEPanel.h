#pragma once
// The drum-set editor's pane: picks a drum-set profile, edits a private working copy of it (a texture per drum) on
// the panel's own undo stack, and keeps the result as a "*.drum" package in the user's "Drums" folder. The preview
// shows the working copy on a musician of its own.

#include "tools/equipment/ProfileEditorPanel.h"

#include <memory>

class EquipmentTexture;
class ToolDrumEditor;
class myPropertiesButton;
class wxChoice;

class ToolDEPanel : public ProfileEditorPanel<DrumSet> {
public:
    ToolDEPanel(wxWindow* mainFrame, ToolDrumEditor* tool);
    ~ToolDEPanel() override;

    void UpdateToolDisplay() override;
    void PopulateDrumSetListBox() { FillProfileList(); }
    void PopulateEquipmentChoice();

    bool SelectDrumSet(DrumSet* profile) { return SelectProfile(profile); }
    bool LoadNewDrumSetTemplate() { return LoadTemplate(); }
    bool SetDrumSetToModel(DrumSet& drumSet);
    void RecordDrumSetChange();
    void DrawPreview(int renderMode);

    void OnListDrumSet(wxCommandEvent& event) { OnListProfile(event); }
    void OnChoiceInstrument(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);

    DrumSet& GetWorkingDrumSet() const { return GetWorking(); }
    EquipmentTexture* GetCurrentEquipment() const { return _currentEquipment; }
    wxListBox* GetDrumSetList() const { return GetProfileList(); }
    wxChoice* GetInstrumentChoice() const { return _instrument; }

protected:
    void WorkingTaken() override { SetDrumSetToModel(*_working); }
    void WorkingChanged() override { SetDrumSetToModel(*_working); }

private:
    ToolDrumEditor* _tool;
    EquipmentTexture* _currentEquipment = nullptr;
    wxChoice* _instrument = nullptr;
    myPropertiesButton* _loadTexture = nullptr;
};
