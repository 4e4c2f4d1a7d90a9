#include "widgets/mySpinCtrl.h"

#include "widgets/CrvTextCtrl.h"

#include <wx/spinctrl.h>

wxBEGIN_EVENT_TABLE(mySpinCtrl, wxPanel)
    EVT_TIMER(kTimerId, mySpinCtrl::OnTimer)
wxEND_EVENT_TABLE()

mySpinCtrl::mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& /*value*/, const wxPoint& pos,
    const wxSize& size, long style, int minimum, int maximum, int initial, const wxString& name)
    : mySpinCtrlBase<int>(parent, id, pos, size, style, minimum, maximum, initial, name, 10, "mySpinCtrl")
{
}

mySpinCtrl::~mySpinCtrl() = default;

bool mySpinCtrl::Enable(bool enable)
{
    m_text->Enable(enable);
    return wxPanel::Enable(enable);
}

// Seen first by handlers on the control itself, then by the parent as a command event.
void mySpinCtrl::prv_Announce()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    GetEventHandler()->ProcessEvent(event);
}

bool mySpinCtrl::prv_ParseClamped(int& out) const
{
    long parsed = 0;
    if (!m_text->GetValue().Strip(wxString::both).ToLong(&parsed, 10))
        return false;
    if (parsed > m_max)
        parsed = m_max;
    if (parsed < m_min)
        parsed = m_min;
    out = static_cast<int>(parsed);
    return true;
}

// Takes the typed number, clamped, when it reads as one and differs (before clamping) from the value.
bool mySpinCtrl::prv_TakeTyped()
{
    int parsed = 0;
    long raw = 0;
    if (!m_text->GetValue().Strip(wxString::both).ToLong(&raw, 10) || raw == m_value || !prv_ParseClamped(parsed))
        return false;
    m_value = parsed;
    return true;
}

void mySpinCtrl::OnTimer(wxTimerEvent& /*event*/)
{
    if (!prv_TakeTyped())
        return;
    prv_Show();
    prv_Announce();
}

void mySpinCtrl::OnTextEnter(wxCommandEvent& /*event*/)
{
    if (!prv_TakeTyped())
        return;
    prv_Announce();
    prv_Show();
    prv_Focus("OnTextEnter");
}
