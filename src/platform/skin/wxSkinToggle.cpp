#include "platform/skin/wxSkinToggle.h"

wxSkinToggle::wxSkinToggle(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, pos, size, style, name)
{
    SetLabel(label);
}

wxSkinWindow::Slot wxSkinToggle::CurrentSlot() const
{
    if (!IsEnabled())
        return m_value && GetSlotImage(SLOT_DISABLED_PRESSED).IsOk() ? SLOT_DISABLED_PRESSED : SLOT_DISABLED;
    if (m_value)
        return SLOT_PRESSED;
    if (IsHovered() && GetSlotImage(SLOT_OVER).IsOk())
        return SLOT_OVER;
    return SLOT_NORMAL;
}

void wxSkinToggle::ShowValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    Refresh(false);
}

void wxSkinToggle::SendValue(wxEventType type)
{
    wxCommandEvent changed(type, GetId());
    changed.SetEventObject(this);
    changed.SetInt(m_value ? 1 : 0);
    HandleWindowEvent(changed);
}
