#include "widgets/mySpinCtrlBase.h"

#include "widgets/CrvTextCtrl.h"
#include "platform/skin/wxSkinButton.h"
#include "widgets/SkinImageSingleton.h"

#include <wx/log.h>
#include <wx/sizer.h>

namespace {
constexpr long kWrapStyle = 0x8000;
} // namespace

template <> wxString mySpinCtrlBase<int>::FormatValue(int value)
{
    return wxString::Format("%d", value);
}

template <> wxString mySpinCtrlBase<float>::FormatValue(float value)
{
    return wxString::Format("%4.2f", value);
}

template <typename T>
mySpinCtrlBase<T>::mySpinCtrlBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
    T minimum, T maximum, T initial, const wxString& name, int arrowHeight, const char* className)
    : wxPanel(parent, id, pos, size, style, name)
    , m_min(minimum)
    , m_max(maximum)
    , m_value(initial)
    , m_className(className)
{
    InheritAttributes();
    m_timer.SetOwner(this, kTimerId);
    m_text = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(size.GetWidth() - 20, 19),
        wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    row->Add(m_text, 1, wxEXPAND);
    row->Add(arrows, 0, wxFIXED_MINSIZE);
    m_up = new wxSkinButton(this, 0, wxEmptyString, wxDefaultPosition, wxSize(20, arrowHeight), 0, "wxSkinButton");
    m_down = new wxSkinButton(this, 1, wxEmptyString, wxDefaultPosition, wxSize(20, arrowHeight), 0, "wxSkinButton");
    m_up->SetStateImages(SkinImageSingleton::GetInstance()->spinUpImages);
    m_down->SetStateImages(SkinImageSingleton::GetInstance()->spinDownImages);
    arrows->Add(m_up, 0, wxALL, 0);
    arrows->Add(m_down, 0, 0);
    SetSizer(row);
    Layout();
    // Shown before the text handlers are bound, so the first value starts no typing timer.
    prv_Show();
    m_up->Bind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonUp, this);
    m_down->Bind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonDown, this);
    m_text->Bind(wxEVT_MOUSEWHEEL, &mySpinCtrlBase::OnMouseWheel, this);
    m_text->Bind(wxEVT_TEXT_ENTER, &mySpinCtrlBase::OnTextEnter, this);
    m_text->Bind(wxEVT_TEXT, &mySpinCtrlBase::OnTextChanged, this);
}

template <typename T> mySpinCtrlBase<T>::~mySpinCtrlBase()
{
    m_timer.Stop();
    m_up->Unbind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonUp, this);
    m_down->Unbind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonDown, this);
    m_text->Unbind(wxEVT_MOUSEWHEEL, &mySpinCtrlBase::OnMouseWheel, this);
    m_text->Unbind(wxEVT_TEXT_ENTER, &mySpinCtrlBase::OnTextEnter, this);
    m_text->Unbind(wxEVT_TEXT, &mySpinCtrlBase::OnTextChanged, this);
}

template <typename T> void mySpinCtrlBase<T>::SetValue(T value)
{
    m_value = value;
    prv_Show();
}

template <typename T> void mySpinCtrlBase<T>::prv_Show()
{
    m_text->SetValue(FormatValue(m_value));
}

// Each direction tests only its own bound, so a value set outside the range can still step back into it.
template <typename T> void mySpinCtrlBase<T>::prv_Step(T delta)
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

template <typename T> void mySpinCtrlBase<T>::prv_Focus(const char* handler)
{
    wxLogStatus("%s::%s SetFocus()", m_className, handler);
    m_text->SetFocus();
}

template <typename T> void mySpinCtrlBase<T>::OnButtonUp(wxCommandEvent& /*event*/)
{
    prv_Step(T(1));
    prv_Show();
    prv_Focus("OnButtonUp");
}

template <typename T> void mySpinCtrlBase<T>::OnButtonDown(wxCommandEvent& /*event*/)
{
    prv_Step(T(-1));
    prv_Show();
    prv_Focus("OnButtonDown");
}

template <typename T> void mySpinCtrlBase<T>::OnMouseWheel(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    const int rotation = event.GetWheelRotation();
    if (rotation == 0)
        return;
    prv_Step(rotation < 0 ? T(-1) : T(1));
    prv_Show();
    prv_Focus("OnMouseWheel");
}

template <typename T> void mySpinCtrlBase<T>::OnTextChanged(wxCommandEvent& /*event*/)
{
    m_timer.StartOnce(kTypingDelayMs);
}

template class mySpinCtrlBase<int>;
template class mySpinCtrlBase<float>;
