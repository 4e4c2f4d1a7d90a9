#pragma once
// The top of the equipment editors' "General" section: New, Delete, Import, Export, Save and Save As, and the list
// of the profiles of the editor's kind. The panel binds the controls itself and knows which profile a row is.

#include <vector>
#include <wx/string.h>

class ToolPanel;
class myPropertiesButtonHalf;
class wxBoxSizer;
class wxListBox;

class EditorProfileControls {
public:
    // listLabel: the caption above the list ("DrumSets:", "Flags:").
    EditorProfileControls(ToolPanel* panel, wxBoxSizer* section, const char* listLabel);

    // Refills the list with the names and selects the entry of the given name.
    void FillList(const std::vector<wxString>& names, const wxString& selectedName);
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
