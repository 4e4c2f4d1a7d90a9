#pragma once
// The top of the equipment editors' "General" section: New, Delete, Import, Export, Save and Save As, and the list
// of the profiles of the editor's kind, each entry carrying its profile. The panel binds the controls itself.

#include <functional>
#include <wx/string.h>

class ToolPanel;
class myPropertiesButtonHalf;
class wxBoxSizer;
class wxListBox;

class EditorProfileControls {
public:
    // listLabel: the caption above the list ("DrumSets:", "Flags:").
    EditorProfileControls(ToolPanel* panel, wxBoxSizer* section, const char* listLabel);

    // Refills the list with the profiles that exist (name, profile) and selects the entry of the given name.
    void FillList(
        int count, const std::function<void*(int index, wxString& name)>& profileAt, const wxString& selectedName);
    // The profile of the entry at the index, or null.
    void* ProfileAt(int index) const;
    // After the section was disabled for a locked profile: what a locked profile still offers.
    void EnableForLockedProfile();

    myPropertiesButtonHalf* newButton = nullptr;
    myPropertiesButtonHalf* deleteButton = nullptr;
    myPropertiesButtonHalf* importButton = nullptr;
    myPropertiesButtonHalf* exportButton = nullptr;
    myPropertiesButtonHalf* saveButton = nullptr;
    myPropertiesButtonHalf* saveAsButton = nullptr;
    wxListBox* list = nullptr;
};
