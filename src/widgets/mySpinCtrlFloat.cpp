#include "widgets/mySpinCtrlFloat.h"

#include "widgets/CrvTextCtrl.h"

#include <wx/spinctrl.h>

wxBEGIN_EVENT_TABLE(mySpinCtrlFloat, wxPanel)
    EVT_TIMER(kTimerId, mySpinCtrlFloat::OnTimer)
wxEND_EVENT_TABLE()

mySpinCtrlFloat::mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& /*value*/, const wxPoint& pos,
    const wxSize& size, long style, float minimum, float maximum, float initial, const wxString& name)
    : mySpinCtrlBase<float>(parent, id, pos, size, style, minimum, maximum, initial, name, 9, "mySpinCtrlFloat")
{
}

mySpinCtrlFloat::~mySpinCtrlFloat() = default;

// Straight to the parent: handlers on the control itself never see it.
void mySpinCtrlFloat::prv_Announce()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    parent->GetEventHandler()->ProcessEvent(event);
}

// Parsed in the C locale so "2.25" reads the same whatever the user's locale; the shown value is compared as
// shown, so the harmless timer run after showing "2.50" does not announce a rounding difference.
bool mySpinCtrlFloat::prv_ApplyTyped()
{
    double parsed = 0.0;
    if (!m_text->GetValue().Strip(wxString::both).ToCDouble(&parsed))
        return false;
    float value = static_cast<float>(parsed);
    if (value == m_value || FormatValue(value) == FormatValue(m_value))
        return false;
    if (value > m_max)
        value = m_max;
    if (value < m_min)
        value = m_min;
    m_value = value;
    prv_Show();
    prv_Announce();
    return true;
}

void mySpinCtrlFloat::OnTimer(wxTimerEvent& /*event*/)
{
    prv_ApplyTyped();
}

void mySpinCtrlFloat::OnTextEnter(wxCommandEvent& /*event*/)
{
    prv_ApplyTyped();
}
