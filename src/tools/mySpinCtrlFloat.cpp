#include "tools/mySpinCtrlFloat.h"

#include "app/CrvTextCtrl.h"
#include "platform/skin/wxSkinButton.h"
#include "tools/SkinImageSingleton.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {
constexpr int kTimerId = 2;
constexpr int kTypingDelayMs = 650;
constexpr long kWrapStyle = 0x8000;
} // namespace

wxBEGIN_EVENT_TABLE(mySpinCtrlFloat, wxPanel) EVT_TIMER(kTimerId, mySpinCtrlFloat::OnTimer) wxEND_EVENT_TABLE()

    mySpinCtrlFloat::mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& /*value*/, const wxPoint& pos,
        const wxSize& size, long style, float minimum, float maximum, float initial, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    InheritAttributes();
    m_timer.SetOwner(this, kTimerId);
    m_text = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(size.GetWidth() - 20, 19),
        wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    row->Add(m_text, 1, wxEXPAND);
    row->Add(arrows, 0, wxFIXED_MINSIZE);
    m_up = new wxSkinButton(this, 0, wxEmptyString, wxDefaultPosition, wxSize(20, 9), 0, "wxSkinButton");
    m_down = new wxSkinButton(this, 1, wxEmptyString, wxDefaultPosition, wxSize(20, 9), 0, "wxSkinButton");
    m_up->SetStateImages(SkinImageSingleton::GetInstance()->spinUpImages);
    m_down->SetStateImages(SkinImageSingleton::GetInstance()->spinDownImages);
    arrows->Add(m_up, 0, wxALL, 0);
    arrows->Add(m_down, 0, 0);
    SetSizer(row);
    Layout();
    m_min = minimum;
    m_max = maximum;
    SetValue(initial);
    m_up->Bind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonUp, this);
    m_down->Bind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonDown, this);
    m_text->Bind(wxEVT_MOUSEWHEEL, &mySpinCtrlFloat::OnMouseWheel, this);
    m_text->Bind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
    m_text->Bind(wxEVT_TEXT, &mySpinCtrlFloat::OnTextChanged, this);
}

mySpinCtrlFloat::~mySpinCtrlFloat()
{
    m_timer.Stop();
    m_up->Unbind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonUp, this);
    m_down->Unbind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonDown, this);
    m_text->Unbind(wxEVT_MOUSEWHEEL, &mySpinCtrlFloat::OnMouseWheel, this);
    m_text->Unbind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
    m_text->Unbind(wxEVT_TEXT, &mySpinCtrlFloat::OnTextChanged, this);
}

void mySpinCtrlFloat::SetValue(float value)
{
    m_value = value;
    prv_Show();
}

void mySpinCtrlFloat::prv_Show()
{
    m_text->SetValue(wxString::Format("%4.2f", m_value));
}

// Straight to the parent: handlers on the control itself never see it.
void mySpinCtrlFloat::prv_Announce()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    parent->GetEventHandler()->ProcessEvent(event);
}

void mySpinCtrlFloat::prv_Step(float delta)
{
    const bool wrap = (GetWindowStyleFlag() & kWrapStyle) != 0;
    m_value += delta;
    if (delta < 0 && m_value < m_min) {
        m_value = wrap ? m_max : m_min;
        if (wrap)
            prv_Announce();
    } else if (delta > 0 && m_value > m_max) {
        m_value = wrap ? m_min : m_max;
        if (wrap)
            prv_Announce();
    } else {
        prv_Announce();
    }
}

void mySpinCtrlFloat::prv_Focus(const char* where)
{
    wxLogStatus("%s SetFocus()", where);
    m_text->SetFocus();
}

void mySpinCtrlFloat::OnButtonUp(wxCommandEvent& /*event*/)
{
    prv_Step(1.0f);
    prv_Show();
    prv_Focus("mySpinCtrlFloat::OnButtonUp");
}

void mySpinCtrlFloat::OnButtonDown(wxCommandEvent& /*event*/)
{
    prv_Step(-1.0f);
    prv_Show();
    prv_Focus("mySpinCtrlFloat::OnButtonDown");
}

void mySpinCtrlFloat::OnMouseWheel(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    const int rotation = event.GetWheelRotation();
    if (rotation == 0)
        return;
    prv_Step(rotation < 0 ? -1.0f : 1.0f);
    prv_Show();
    prv_Focus("mySpinCtrlFloat::OnMouseWheel");
}

void mySpinCtrlFloat::OnTextChanged(wxCommandEvent& /*event*/)
{
    m_timer.StartOnce(kTypingDelayMs);
}

// Parsed in the C locale so "2.25" reads the same whatever the user's locale; the shown value is compared as
// shown, so the harmless timer run after showing "2.50" does not announce a rounding difference.
bool mySpinCtrlFloat::prv_ApplyTyped()
{
    double parsed = 0.0;
    if (!m_text->GetValue().Strip(wxString::both).ToCDouble(&parsed))
        return false;
    float value = static_cast<float>(parsed);
    if (value == m_value || wxString::Format("%4.2f", value) == wxString::Format("%4.2f", m_value))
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
