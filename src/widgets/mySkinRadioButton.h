#pragma once
// A skinned radio button with a label beside it, arranged by this sizer; style wxRB_GROUP starts a new group.

#include <wx/sizer.h>

class myStaticText;
class wxSkinRadiobutton;

class mySkinRadioButton : public wxBoxSizer {
public:
    mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinRadiobutton");

    void Connect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    void Disconnect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    bool GetValue() const;
    // Checking clears the rest of the group; no event.
    void SetValue(bool value);
    void SetLabel(const wxString& label);

    wxSkinRadiobutton* GetRadioButton() const { return m_radio; }
    myStaticText* GetLabelText() const { return m_label; }

private:
    wxSkinRadiobutton* m_radio = nullptr;
    myStaticText* m_label = nullptr;
};
