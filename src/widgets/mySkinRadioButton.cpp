#include "widgets/mySkinRadioButton.h"

#include "platform/skin/wxSkinRadiobutton.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myStaticText.h"

mySkinRadioButton::mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxBoxSizer(wxHORIZONTAL)
{
    m_radio = new wxSkinRadiobutton(parent, id, wxEmptyString, pos, size, style, name);
    m_label = new myStaticText(
        parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText");
    const auto& images = SkinImageSingleton::GetInstance()->radioImages;
    m_radio->SetImageStretching(false);
    m_radio->SetNormalImage(images[0]);
    m_radio->SetPressedImage(images[1]);
    m_radio->SetDisabledImage(images[2]);
    Add(m_radio, 0, 0, 0);
    AddSpacer(5);
    Add(m_label, 0, 0, 0);
}

void mySkinRadioButton::Connect(wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_radio->Connect(type, handler, userData, sink);
}

void mySkinRadioButton::Disconnect(
    wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_radio->Disconnect(type, handler, userData, sink);
}

bool mySkinRadioButton::GetValue() const
{
    return m_radio->GetValue();
}

void mySkinRadioButton::SetValue(bool value)
{
    m_radio->SetValue(value);
}

void mySkinRadioButton::SetLabel(const wxString& label)
{
    m_label->SetLabel(label);
}
