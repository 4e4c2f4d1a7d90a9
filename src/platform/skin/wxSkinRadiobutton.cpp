#include "platform/skin/wxSkinRadiobutton.h"

#include <wx/radiobut.h>

wxSkinRadiobutton::wxSkinRadiobutton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinToggle(parent, id, label, pos, size, style, name)
{
    Bind(wxEVT_LEFT_DOWN, &wxSkinRadiobutton::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &wxSkinRadiobutton::prv_OnLeftDown, this);
}

void wxSkinRadiobutton::SetValue(bool value)
{
    if (value)
        prv_ClearGroup();
    ShowValue(value);
}

void wxSkinRadiobutton::prv_OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled() || !HitTestShape(event.GetPosition()))
        return;
    SetValue(true);
    SendValue(wxEVT_RADIOBUTTON);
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
        if (radio && radio != this)
            radio->ShowValue(false);
        if (node->GetData()->HasFlag(wxRB_GROUP))
            break;
    }
    for (auto node = self->GetNext(); node; node = node->GetNext()) {
        if (node->GetData()->HasFlag(wxRB_GROUP))
            break;
        auto* radio = dynamic_cast<wxSkinRadiobutton*>(node->GetData());
        if (radio)
            radio->ShowValue(false);
    }
}
