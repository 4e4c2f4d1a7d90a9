#include "widgets/HighlightTextCtrl.h"

const wxColour HighlightTextCtrl::kHoverColour(226, 236, 255);

wxBEGIN_EVENT_TABLE(HighlightTextCtrl, wxTextCtrl)
    EVT_ENTER_WINDOW(HighlightTextCtrl::OnEnterWindow)
    EVT_LEAVE_WINDOW(HighlightTextCtrl::OnLeaveWindow)
wxEND_EVENT_TABLE()

HighlightTextCtrl::HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
    const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void HighlightTextCtrl::OnEnterWindow(wxMouseEvent&)
{
    SetBackgroundColour(kHoverColour);
    Refresh(true);
}

void HighlightTextCtrl::OnLeaveWindow(wxMouseEvent&)
{
    SetBackgroundColour(*wxWHITE);
    Refresh(true);
}
