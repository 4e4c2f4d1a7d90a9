#pragma once
// What a skinned check box and a skinned radio button share: an on/off value shown by the pressed image (the
// normal one when off, the disabled ones when disabled), and the event a press sends with the new value.

#include "platform/skin/wxSkinWindow.h"

class wxSkinToggle : public wxSkinWindow {
public:
    bool GetValue() const { return m_value; }

protected:
    wxSkinToggle(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
        long style, const wxString& name);

    Slot CurrentSlot() const override;
    // Changes the value and redraws; no event.
    void ShowValue(bool value);
    // Sends the control's event of the given type, carrying the value, as a press does.
    void SendValue(wxEventType type);

private:
    bool m_value = false;
};
