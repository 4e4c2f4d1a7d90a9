#pragma once
// A skinned check box: the normal image shows it unchecked, the pressed slot checked; a release over it toggles
// the value and sends wxEVT_CHECKBOX with the new state.

#include "platform/skin/wxSkinToggle.h"

class wxSkinCheckBox : public wxSkinToggle {
public:
    wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinCheckBox");

    // Changes the value without an event.
    void SetValue(bool value) { ShowValue(value); }

private:
    void prv_OnLeftDown(wxMouseEvent& event);
    void prv_OnLeftUp(wxMouseEvent& event);

    bool m_pressed = false;
};
