#pragma once
// A skinned radio button: a press checks it, clears the other skinned radio buttons of its group and sends
// wxEVT_RADIOBUTTON. A group runs from a sibling whose style has wxRB_GROUP up to the next such sibling.

#include "platform/skin/wxSkinToggle.h"

class wxSkinRadiobutton : public wxSkinToggle {
public:
    wxSkinRadiobutton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinRadiobutton");

    // Checking clears the rest of the group; no event is sent.
    void SetValue(bool value);

private:
    void prv_OnLeftDown(wxMouseEvent& event);
    void prv_ClearGroup();
};
