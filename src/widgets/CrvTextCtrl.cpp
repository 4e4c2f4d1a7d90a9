#include "widgets/CrvTextCtrl.h"

wxBEGIN_EVENT_TABLE(CrvTextCtrl, wxTextCtrl)
    EVT_SET_FOCUS(CrvTextCtrl::OnSetFocus)
    EVT_LEFT_DOWN(CrvTextCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CrvTextCtrl::CrvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
    long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void CrvTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    SetSelection(-1, -1);
    event.Skip();
}

void CrvTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    if (HasFocus()) {
        event.Skip();
        return;
    }
    // Consumed, so the toolkit's click handling does not turn the selection into a caret.
    SetFocus();
    SetSelection(-1, -1);
}
