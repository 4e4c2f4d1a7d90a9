#pragma once
// What mySkinCheckBox and mySkinRadioButton share: a skinned toggle with a label beside it, arranged by this sizer;
// the two windows belong to the parent. Made for the two toggles of the skin, wxSkinCheckBox and
// wxSkinRadiobutton.

#include <array>
#include <wx/image.h>
#include <wx/sizer.h>

class myStaticText;
class wxSkinCheckBox;
class wxSkinRadiobutton;

template <class Toggle> class mySkinToggle : public wxBoxSizer {
public:
    // Handlers on the inner toggle, so panels receive its event as if the sizer were a control.
    void Connect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    void Disconnect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    bool GetValue() const;
    void SetValue(bool value);
    void SetLabel(const wxString& label);

    myStaticText* GetLabelText() const { return m_label; }

protected:
    // images: normal (off), pressed (on) and disabled.
    mySkinToggle(Toggle* toggle, const wxString& label, const std::array<wxImage, 3>& images);

    Toggle* GetToggle() const { return m_toggle; }

private:
    Toggle* m_toggle;
    myStaticText* m_label;
};

extern template class mySkinToggle<wxSkinCheckBox>;
extern template class mySkinToggle<wxSkinRadiobutton>;
