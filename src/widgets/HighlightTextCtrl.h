#pragma once
// A text control that tints its background pale blue while the pointer is over it and turns white when the
// pointer leaves (the page view's multi-line text boxes).

#include <wx/textctrl.h>

class HighlightTextCtrl : public wxTextCtrl {
public:
    static const wxColour kHoverColour;

    HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
        const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
