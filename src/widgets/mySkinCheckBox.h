#pragma once
// A skinned check box with a label beside it, arranged by this sizer; the two windows belong to the parent.

#include "widgets/mySkinToggle.h"

class mySkinCheckBox : public mySkinToggle<wxSkinCheckBox> {
public:
    mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinCheckBox");

    void Enable(bool enable = true);

    wxSkinCheckBox* GetCheckBox() const { return GetToggle(); }
};
