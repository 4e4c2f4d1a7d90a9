#include "platform/skin/wxSkinCheckBox.h"

wxSkinCheckBox::wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinToggle(parent, id, label, pos, size, style, name)
{
    Bind(wxEVT_LEFT_DOWN, &wxSkinCheckBox::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &wxSkinCheckBox::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &wxSkinCheckBox::prv_OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_pressed = false; });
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
    SetValue(!GetValue());
    SendValue(wxEVT_CHECKBOX);
}
