#pragma once
// A skinned radio button with a label beside it, arranged by this sizer; style wxRB_GROUP starts a new group.
// Checking it (SetValue) clears the rest of the group without an event.

#include "widgets/mySkinToggle.h"

class mySkinRadioButton : public mySkinToggle<wxSkinRadiobutton> {
public:
    mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinRadiobutton");

    wxSkinRadiobutton* GetRadioButton() const { return GetToggle(); }
};
