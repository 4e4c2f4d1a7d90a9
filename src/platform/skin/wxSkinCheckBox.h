#pragma once
// A skinned check box: the normal image shows it unchecked, the pressed slot checked; a release over it toggles
// the value and sends wxEVT_CHECKBOX with the new state.

#include "platform/skin/wxSkinWindow.h"

class wxSkinCheckBox : public wxSkinWindow {
public:
    wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinCheckBox");

    bool GetValue() const { return m_value; }
    // Changes the value without an event.
    void SetValue(bool value);

protected:
    Slot CurrentSlot() const override;

private:
    void prv_OnLeftDown(wxMouseEvent& event);
    void prv_OnLeftUp(wxMouseEvent& event);

    bool m_value = false;
    bool m_pressed = false;
};
