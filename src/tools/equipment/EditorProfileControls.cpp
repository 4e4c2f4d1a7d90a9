#include "tools/equipment/EditorProfileControls.h"

#include "widgets/ToolPanel.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

EditorProfileControls::EditorProfileControls(ToolPanel* panel, wxBoxSizer* section, const char* listLabel)
{
    auto half = [&](const char* text, bool first) {
        auto* button = new myPropertiesButtonHalf(panel, wxID_ANY, wxGetTranslation(text));
        section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | (first ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM), 5);
        return button;
    };
    newButton = half("New", true);
    deleteButton = half("Delete", false);
    importButton = half("Import", false);
    exportButton = half("Export", false);
    saveButton = half("Save", false);
    saveAsButton = half("Save As", false);
    section->Add(new myStaticText(panel, wxID_ANY, wxGetTranslation(listLabel)), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    list = new wxListBox(
        panel, wxID_ANY, wxDefaultPosition, wxSize(112, 120), 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "listBox");
    section->Add(list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void EditorProfileControls::FillList(const std::vector<wxString>& names, const wxString& selectedName)
{
    list->Clear();
    for (const wxString& name : names)
        list->Append(name);
    const int found = list->FindString(selectedName, true);
    if (found != wxNOT_FOUND)
        list->SetSelection(found);
}

void EditorProfileControls::EnableForLockedProfile()
{
    for (wxWindow* window : { static_cast<wxWindow*>(list), static_cast<wxWindow*>(newButton),
             static_cast<wxWindow*>(importButton), static_cast<wxWindow*>(saveAsButton) })
        window->Enable(true);
}
