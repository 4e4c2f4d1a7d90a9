#pragma once
// The name entry of the equipment editors' panels: the name and creator labels and fields, the prompt, the
// name-exists warning and the Accept and Cancel buttons, laid into the panel's first section in the editors'
// order. New and Save As open it; while it is open the fields are editable and Accept and Cancel show; the warning
// (independent of the entry) disables Accept.

#include <functional>
#include <wx/event.h>
#include <wx/string.h>

class CrvTextCtrl;
class ToolPanel;
class myPropertiesButtonHalf;
class myStaticText;
class wxBoxSizer;

class EditorNameEntry : public wxEvtHandler {
public:
    // kind: the word of the texts ("DrumSet", "Flag", "Uniform").
    EditorNameEntry(ToolPanel* panel, wxBoxSizer* section, const wxString& kind);
    ~EditorNameEntry() override;
    EditorNameEntry(const EditorNameEntry&) = delete;
    EditorNameEntry& operator=(const EditorNameEntry&) = delete;

    // What the panel does when the name text changes, Accept or Cancel is pressed.
    void SetHandlers(std::function<void()> onText, std::function<void()> onAccept, std::function<void()> onCancel);

    // Shows or hides the prompt, Accept and Cancel, and makes the fields editable or read-only; the scroll
    // position survives the new layout.
    void Open(bool open);
    bool IsOpen() const;
    void ShowWarning();
    void HideWarning();
    bool IsWarningShown() const;

    // Both fields, without a text-changed event; the name only unless the warning is shown.
    void ShowProfile(const wxString& name, const wxString& creator);
    // Read-only fields outside the entry; a locked profile's fields are also disabled.
    void EnableFields(bool enable);
    wxString GetName() const;
    wxString GetCreator() const;

    CrvTextCtrl* GetNameField() const { return m_name; }
    CrvTextCtrl* GetCreatorField() const { return m_creator; }
    myPropertiesButtonHalf* GetAcceptButton() const { return m_accept; }
    myPropertiesButtonHalf* GetCancelButton() const { return m_cancel; }
    myStaticText* GetPrompt() const { return m_prompt; }
    myStaticText* GetWarning() const { return m_warning; }

private:
    void prv_Relayout(bool erase);
    void prv_OnText(wxCommandEvent& event);
    void prv_OnAccept(wxCommandEvent& event);
    void prv_OnCancel(wxCommandEvent& event);

    ToolPanel* m_panel;
    myStaticText* m_prompt = nullptr;
    myStaticText* m_warning = nullptr;
    CrvTextCtrl* m_name = nullptr;
    CrvTextCtrl* m_creator = nullptr;
    myPropertiesButtonHalf* m_accept = nullptr;
    myPropertiesButtonHalf* m_cancel = nullptr;
    std::function<void()> m_onText;
    std::function<void()> m_onAccept;
    std::function<void()> m_onCancel;
};
