#include "tools/mySpinCtrl.h"

#include "app/CrvTextCtrl.h"
#include "platform/skin/wxSkinButton.h"
#include "tools/SkinImageSingleton.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {
constexpr int kTimerId = 2;
constexpr long kWrapStyle = 0x8000;
} // namespace

wxBEGIN_EVENT_TABLE(mySpinCtrl, wxPanel) EVT_TIMER(kTimerId, mySpinCtrl::OnTimer) wxEND_EVENT_TABLE()

    mySpinCtrl::mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& /*value*/, const wxPoint& pos,
        const wxSize& size, long style, int minimum, int maximum, int initial, const wxString& name)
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
    m_up = new wxSkinButton(this, 0, wxEmptyString, wxDefaultPosition, wxSize(20, 10), 0, "wxSkinButton");
    m_down = new wxSkinButton(this, 1, wxEmptyString, wxDefaultPosition, wxSize(20, 10), 0, "wxSkinButton");
    m_up->SetStateImages(SkinImageSingleton::GetInstance()->spinUpImages);
    m_down->SetStateImages(SkinImageSingleton::GetInstance()->spinDownImages);
    arrows->Add(m_up, 0, wxALL, 0);
    arrows->Add(m_down, 0, 0);
    SetSizer(row);
    Layout();
    m_min = minimum;
    m_max = maximum;
    SetValue(initial);
    m_up->Bind(wxEVT_BUTTON, &mySpinCtrl::OnButtonUp, this);
    m_down->Bind(wxEVT_BUTTON, &mySpinCtrl::OnButtonDown, this);
    m_text->Bind(wxEVT_MOUSEWHEEL, &mySpinCtrl::OnMouseWheel, this);
    m_text->Bind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
    m_text->Bind(wxEVT_TEXT, &mySpinCtrl::OnTextChanged, this);
}

mySpinCtrl::~mySpinCtrl()
{
    m_timer.Stop();
    m_up->Unbind(wxEVT_BUTTON, &mySpinCtrl::OnButtonUp, this);
    m_down->Unbind(wxEVT_BUTTON, &mySpinCtrl::OnButtonDown, this);
    m_text->Unbind(wxEVT_MOUSEWHEEL, &mySpinCtrl::OnMouseWheel, this);
    m_text->Unbind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
    m_text->Unbind(wxEVT_TEXT, &mySpinCtrl::OnTextChanged, this);
}

void mySpinCtrl::SetValue(int value)
{
    m_value = value;
    prv_Show();
}

bool mySpinCtrl::Enable(bool enable)
{
    m_text->Enable(enable);
    return wxPanel::Enable(enable);
}

void mySpinCtrl::prv_Show()
{
    m_text->SetValue(wxString::Format("%d", m_value));
}

// Seen first by handlers on the control itself, then by the parent as a command event.
void mySpinCtrl::prv_Announce()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    GetEventHandler()->ProcessEvent(event);
}

// Each direction tests only its own bound, so a value set outside the range can still step back into it.
void mySpinCtrl::prv_Step(int delta)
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

void mySpinCtrl::prv_Focus(const char* where)
{
    wxLogStatus("%s SetFocus()", where);
    m_text->SetFocus();
}

void mySpinCtrl::OnButtonUp(wxCommandEvent& /*event*/)
{
    prv_Step(1);
    prv_Show();
    prv_Focus("mySpinCtrl::OnButtonUp");
}

void mySpinCtrl::OnButtonDown(wxCommandEvent& /*event*/)
{
    prv_Step(-1);
    prv_Show();
    prv_Focus("mySpinCtrl::OnButtonDown");
}

void mySpinCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    const int rotation = event.GetWheelRotation();
    if (rotation == 0)
        return;
    prv_Step(rotation < 0 ? -1 : 1);
    prv_Show();
    prv_Focus("mySpinCtrl::OnMouseWheel");
}

void mySpinCtrl::OnTextChanged(wxCommandEvent& /*event*/)
{
    m_timer.StartOnce(kTypingDelayMs);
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

void mySpinCtrl::OnTimer(wxTimerEvent& /*event*/)
{
    int parsed = 0;
    long raw = 0;
    if (!m_text->GetValue().Strip(wxString::both).ToLong(&raw, 10) || raw == m_value || !prv_ParseClamped(parsed))
        return;
    m_value = parsed;
    prv_Show();
    prv_Announce();
}

void mySpinCtrl::OnTextEnter(wxCommandEvent& /*event*/)
{
    int parsed = 0;
    long raw = 0;
    if (!m_text->GetValue().Strip(wxString::both).ToLong(&raw, 10) || raw == m_value || !prv_ParseClamped(parsed))
        return;
    m_value = parsed;
    prv_Announce();
    prv_Show();
    prv_Focus("mySpinCtrl::OnTextEnter");
}
