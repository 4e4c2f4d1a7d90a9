#include "platform/skin/wxSkinRadiobutton.h"

#include <wx/radiobut.h>

wxSkinRadiobutton::wxSkinRadiobutton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, pos, size, style, name)
{
    SetLabel(label);
    Bind(wxEVT_LEFT_DOWN, &wxSkinRadiobutton::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &wxSkinRadiobutton::prv_OnLeftDown, this);
}

void wxSkinRadiobutton::SetValue(bool value)
{
    if (value)
        prv_ClearGroup();
    if (m_value != value) {
        m_value = value;
        Refresh(false);
    }
}

wxSkinWindow::Slot wxSkinRadiobutton::CurrentSlot() const
{
    if (!IsEnabled())
        return m_value && GetSlotImage(SLOT_DISABLED_PRESSED).IsOk() ? SLOT_DISABLED_PRESSED : SLOT_DISABLED;
    if (m_value)
        return SLOT_PRESSED;
    if (IsHovered() && GetSlotImage(SLOT_OVER).IsOk())
        return SLOT_OVER;
    return SLOT_NORMAL;
}

void wxSkinRadiobutton::prv_OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled() || !HitTestShape(event.GetPosition()))
        return;
    SetValue(true);
    wxCommandEvent changed(wxEVT_RADIOBUTTON, GetId());
    changed.SetEventObject(this);
    changed.SetInt(1);
    HandleWindowEvent(changed);
}

void wxSkinRadiobutton::prv_ClearGroup()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxWindowList& siblings = parent->GetChildren();
    auto self = siblings.Find(this);
    if (!self)
        return;
    // Backwards to the group's first member (inclusive), then forwards until the next group starts.
    for (auto node = self; node; node = node->GetPrevious()) {
        auto* radio = dynamic_cast<wxSkinRadiobutton*>(node->GetData());
        if (radio && radio != this && radio->m_value) {
            radio->m_value = false;
            radio->Refresh(false);
        }
        if (node->GetData()->HasFlag(wxRB_GROUP))
            break;
    }
    for (auto node = self->GetNext(); node; node = node->GetNext()) {
        if (node->GetData()->HasFlag(wxRB_GROUP))
            break;
        auto* radio = dynamic_cast<wxSkinRadiobutton*>(node->GetData());
        if (radio && radio->m_value) {
            radio->m_value = false;
            radio->Refresh(false);
        }
    }
}
