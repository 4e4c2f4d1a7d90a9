#pragma once
// The timeline's small focus selector: a skinned button that hands every key press straight to its parent.

#include "platform/skin/wxSkinButton.h"

class myFocusButton : public wxSkinButton {
public:
    myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinButton");

    void OnKeyDown(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
