#pragma once
// The single-line text field of the spin controls and editor fields: it selects its whole text when it gets the
// focus, so typing replaces the value at once.

#include <wx/textctrl.h>

class CrvTextCtrl : public wxTextCtrl {
public:
    CrvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
        const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    void OnSetFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
