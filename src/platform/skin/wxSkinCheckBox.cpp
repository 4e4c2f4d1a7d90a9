#include "platform/skin/wxSkinCheckBox.h"

wxSkinCheckBox::wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, pos, size, style, name)
{
    SetLabel(label);
    Bind(wxEVT_LEFT_DOWN, &wxSkinCheckBox::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &wxSkinCheckBox::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &wxSkinCheckBox::prv_OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_pressed = false; });
}

void wxSkinCheckBox::SetValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    Refresh(false);
}

wxSkinWindow::Slot wxSkinCheckBox::CurrentSlot() const
{
    if (!IsEnabled())
        return m_value && GetSlotImage(SLOT_DISABLED_PRESSED).IsOk() ? SLOT_DISABLED_PRESSED : SLOT_DISABLED;
    if (m_value)
        return SLOT_PRESSED;
    if (IsHovered() && GetSlotImage(SLOT_OVER).IsOk())
        return SLOT_OVER;
    return SLOT_NORMAL;
}

void wxSkinCheckBox::prv_OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled() || !HitTestShape(event.GetPosition()))
        return;
    m_pressed = true;
    if (!HasCapture())
        CaptureMouse();
}

void wxSkinCheckBox::prv_OnLeftUp(wxMouseEvent& event)
{
    const bool fire = m_pressed && IsEnabled() && HitTestShape(event.GetPosition());
    m_pressed = false;
    if (HasCapture())
        ReleaseMouse();
    if (!fire)
        return;
    SetValue(!m_value);
    wxCommandEvent changed(wxEVT_CHECKBOX, GetId());
    changed.SetEventObject(this);
    changed.SetInt(m_value ? 1 : 0);
    HandleWindowEvent(changed);
}
