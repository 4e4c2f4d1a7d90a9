#include "widgets/mySkinToggle.h"

#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "widgets/myStaticText.h"

template <class Toggle>
mySkinToggle<Toggle>::mySkinToggle(Toggle* toggle, const wxString& label, const std::array<wxImage, 3>& images)
    : wxBoxSizer(wxHORIZONTAL)
    , m_toggle(toggle)
    , m_label(new myStaticText(
          toggle->GetParent(), wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText"))
{
    m_toggle->SetImageStretching(false);
    m_toggle->SetNormalImage(images[0]);
    m_toggle->SetPressedImage(images[1]);
    m_toggle->SetDisabledImage(images[2]);
    Add(m_toggle, 0, 0, 0);
    AddSpacer(5);
    Add(m_label, 0, 0, 0);
}

template <class Toggle>
void mySkinToggle<Toggle>::Connect(
    wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_toggle->Connect(type, handler, userData, sink);
}

template <class Toggle>
void mySkinToggle<Toggle>::Disconnect(
    wxEventType type, wxObjectEventFunction handler, wxObject* userData, wxEvtHandler* sink)
{
    m_toggle->Disconnect(type, handler, userData, sink);
}

template <class Toggle> bool mySkinToggle<Toggle>::GetValue() const
{
    return m_toggle->GetValue();
}

template <class Toggle> void mySkinToggle<Toggle>::SetValue(bool value)
{
    m_toggle->SetValue(value);
}

template <class Toggle> void mySkinToggle<Toggle>::SetLabel(const wxString& label)
{
    m_label->SetLabel(label);
}

template class mySkinToggle<wxSkinCheckBox>;
template class mySkinToggle<wxSkinRadiobutton>;
