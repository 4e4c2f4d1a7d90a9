#include "widgets/mySkinCheckBox.h"

#include "platform/skin/wxSkinCheckBox.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myStaticText.h"

mySkinCheckBox::mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxBoxSizer(wxHORIZONTAL)
{
    m_check = new wxSkinCheckBox(parent, id, wxEmptyString, pos, size, style, name);
    m_label = new myStaticText(
        parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText");
    const auto& images = SkinImageSingleton::GetInstance()->checkBoxImages;
    m_check->SetImageStretching(false);
    m_check->SetNormalImage(images[0]);
    m_check->SetPressedImage(images[1]);
    m_check->SetDisabledImage(images[2]);
    Add(m_check, 0, 0, 0);
    AddSpacer(5);
    Add(m_label, 0, 0, 0);
}

void mySkinCheckBox::Connect(wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_check->Connect(type, handler, userData, sink);
}

void mySkinCheckBox::Disconnect(wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_check->Disconnect(type, handler, userData, sink);
}

bool mySkinCheckBox::GetValue() const
{
    return m_check->GetValue();
}

void mySkinCheckBox::SetValue(bool value)
{
    m_check->SetValue(value);
}

void mySkinCheckBox::SetLabel(const wxString& label)
{
    m_label->SetLabel(label);
}

void mySkinCheckBox::Enable(bool enable)
{
    m_label->Enable(enable);
    m_check->Enable(enable);
}
