#pragma once
// The part of the drum-set and flag editor panes that manages profiles rather than editing one: the "General"
// section (New, Delete, Import, Export, Save, Save As, the profile list and the name entry), the unsaved-changes
// question on close and before a switch, and the package operations, all confined to the user's folder of the kind.
// A concrete pane owns its working profile and answers the hooks below for it.

#include "tools/equipment/EquipmentEditorSession.h"
#include "tools/framework/ToolPanelEditor.h"

#include <memory>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>

class EditorNameEntry;
class EditorPreview;
class EditorProfileControls;
class wxBoxSizer;
class wxListBox;

class EquipmentEditorPanel : public ToolPanelEditor {
public:
    // The texts and places of one kind of profile.
    struct Kind {
        const char* word; // "DrumSet", "Flag": the name entry's texts
        const char* listLabel; // "DrumSets:"
        const char* modelName; // the preview's performer model
        const char* templateFile; // the package a new profile starts from
        wxString folder; // the user's folder of the kind, with a trailing separator
        const char* extension; // without the dot
        wxString question; // the unsaved-changes question
        wxString deleteQuestion;
        wxString alreadyInSystem, importFailed, importClash, importDone, exportDone, exportFailed;
        wxString chooseImport, importWildcard, chooseExportFolder;
        wxString saveFailed, deleteFailed;
    };

    EquipmentEditorPanel(wxWindow* mainFrame, const Kind& kind);
    ~EquipmentEditorPanel() override;

    // Undo and redo make textures, so the field view's context is made current first.
    bool Undo() override;
    bool Redo() override;

    void UpdateEnabledControls();
    void ShowNameEntry(bool open);
    void ShowNameWarning();
    void HideNameWarning();
    bool HasUnsavedChanges() const;
    // False only when the user cancels (or a Yes could not save).
    bool AskSaveChanges(EquipmentEditorSession::Answer* answer = nullptr);

    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnTextName();
    void OnNewAccept();
    void OnNewCancel();
    void OnClose(wxCloseEvent& event);

    EditorPreview& GetPreview() const { return *_preview; }
    EditorNameEntry& GetNameEntry() const { return *_nameEntry; }
    EquipmentEditorSession& GetSession() { return _session; }
    wxListBox* GetProfileList() const;

    static void MakeViewContextCurrent();

protected:
    // Makes the "General" section with its controls; the first thing a pane builds.
    void BuildGeneralSection();
    // Binds the controls of "General" and the close request; the last thing a pane's constructor does.
    void BindGeneralSection();
    // The list entry chosen by a list event: asks about unsaved changes, then loads the profile.
    void OnListProfile(wxCommandEvent& event);
    // Refills the list from the profiles of the kind.
    void FillProfileList();
    void RefreshViews();
    // Writes the working profile to its package in the folder; a failure is told, never taken as saved.
    bool SaveWorkingProfile();

    // The working profile.
    virtual wxString GetWorkingName() const = 0;
    virtual wxString GetWorkingCreator() const = 0;
    virtual bool IsWorkingEditable() const = 0;
    virtual wxFileName GetWorkingFileName() const = 0;
    virtual void SetWorkingFileName(const wxFileName& file) = 0;
    virtual void SetWorkingHeader(const wxString& name, const wxString& creator, bool editable) = 0;
    virtual bool WriteWorking(const wxFileName& file) = 0;
    // After undo or redo changed the working profile.
    virtual void WorkingChanged() { }

    // The profiles of the kind: the names of the valid ones, in the order of the list's rows; the pane keeps which
    // profile each row stands for until the next listing.
    virtual std::vector<wxString> ListProfiles() = 0;
    virtual bool ListsProfileAt(int row) const = 0;
    // Loads the profile the row stands for as the working one.
    virtual void SelectListedProfile(int row) = 0;
    virtual bool HasProfile(const wxString& name) const = 0;
    virtual bool SelectProfileNamed(const wxString& name) = 0;
    virtual bool SelectDefaultProfile() = 0;
    virtual bool LoadTemplate() = 0;
    // The profile list after a new package was written.
    virtual void RescanProfiles() = 0;
    // The list's profile after its package was written anew.
    virtual void ProfileRewritten(const wxString& name) = 0;
    virtual void RemoveProfile(const wxString& name) = 0;

    // An import is read into a candidate of its own first, so that a package that fails leaves the working profile.
    virtual bool LoadCandidate(const wxFileName& file) = 0;
    virtual wxString GetCandidateName() const = 0;
    virtual bool WriteCandidate(const wxFileName& file) = 0;
    // The candidate becomes the working profile (the old one unloaded, its history dropped) or is dropped.
    virtual void TakeCandidate() = 0;
    virtual void DropCandidate() = 0;

    Kind _kind;
    EquipmentEditorSession _session;
    std::unique_ptr<EditorPreview> _preview;
    std::unique_ptr<EditorProfileControls> _profiles;
    std::unique_ptr<EditorNameEntry> _nameEntry;
    bool _restoreOnCancel = true;
    wxString _previousName;

private:
    void prv_OnListProfile(wxCommandEvent& event) { OnListProfile(event); }
};
