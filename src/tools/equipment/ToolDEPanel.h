#pragma once
// The drum-set editor's pane: picks a drum-set profile, edits a private working copy of it (a texture per drum) on
// the panel's own undo stack, and keeps the result as a "*.drum" package in the user's "Drums" folder. The preview
// shows the working copy on a musician of its own.

#include "tools/ToolPanelEditor.h"
#include "tools/equipment/EquipmentEditorSession.h"

#include <memory>
#include <wx/string.h>

class DrumSet;
class DrumSetSingleton;
class EditorNameEntry;
class EditorPreview;
class ToolDrumEditor;
class myPropertiesButton;
class myPropertiesButtonHalf;
class wxChoice;
class wxListBox;
class EquipmentTexture;

class ToolDEPanel : public ToolPanelEditor {
public:
    ToolDEPanel(wxWindow* mainFrame, ToolDrumEditor* tool);
    ~ToolDEPanel() override;

    void UpdateToolDisplay() override;
    // The drum textures are made in the field view's context, which undo and redo make current first.
    bool Undo() override;
    bool Redo() override;

    void UpdateEnabledControls();
    void ShowNameEntry(bool open);
    void ShowNameWarning();
    void HideNameWarning();
    void PopulateDrumSetListBox();
    void PopulateEquipmentChoice();
    bool HasUnsavedChanges() const;
    // False only when the user cancels (or a Yes could not save).
    bool AskSaveChanges(EquipmentEditorSession::Answer* answer = nullptr);

    bool SelectDrumSet(DrumSet* profile);
    bool LoadNewDrumSetTemplate();
    bool SetDrumSetToModel(DrumSet& drumSet);
    void RecordDrumSetChange();
    void DrawPreview(int renderMode);

    // The operations behind the controls; each also runs from its control's event.
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnListDrumSet(wxCommandEvent& event);
    void OnChoiceInstrument(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnTextName();
    void OnNewAccept();
    void OnNewCancel();
    void OnClose(wxCloseEvent& event);

    DrumSet& GetWorkingDrumSet() const { return *_drumSet; }
    EquipmentTexture* GetCurrentEquipment() const { return _currentEquipment; }
    EditorPreview& GetPreview() const { return *_preview; }
    EditorNameEntry& GetNameEntry() const { return *_nameEntry; }
    EquipmentEditorSession& GetSession() { return _session; }
    wxListBox* GetDrumSetList() const { return _list; }
    wxChoice* GetInstrumentChoice() const { return _instrument; }

private:
    // Writes the working drum set to its package in the Drums folder; a failure is told, never taken as saved.
    bool prv_Save();
    // Replaces the working drum set by another one, unloading the old one.
    void prv_TakeWorkingDrumSet(std::unique_ptr<DrumSet> drumSet);
    void prv_RefreshViews();

    ToolDrumEditor* _tool;
    DrumSetSingleton* _drumSets;
    std::unique_ptr<DrumSet> _drumSet;
    EquipmentTexture* _currentEquipment = nullptr;
    std::unique_ptr<EditorPreview> _preview;
    bool _restoreOnCancel = true;
    wxString _previousDrumSetName;
    EquipmentEditorSession _session;

    myPropertiesButtonHalf* _new = nullptr;
    myPropertiesButtonHalf* _delete = nullptr;
    myPropertiesButtonHalf* _import = nullptr;
    myPropertiesButtonHalf* _export = nullptr;
    myPropertiesButtonHalf* _save = nullptr;
    myPropertiesButtonHalf* _saveAs = nullptr;
    wxListBox* _list = nullptr;
    std::unique_ptr<EditorNameEntry> _nameEntry;
    wxChoice* _instrument = nullptr;
    myPropertiesButton* _loadTexture = nullptr;
};
