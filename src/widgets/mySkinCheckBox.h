#pragma once
// A skinned check box with a label beside it, arranged by this sizer; the two windows belong to the parent.

#include <wx/sizer.h>

class myStaticText;
class wxSkinCheckBox;

class mySkinCheckBox : public wxBoxSizer {
public:
    mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinCheckBox");

    // Handlers on the inner check box, so panels receive its wxEVT_CHECKBOX as if the sizer were a control.
    void Connect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    void Disconnect(
        wxEventType type, wxObjectEventFunction handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr);
    bool GetValue() const;
    void SetValue(bool value);
    void SetLabel(const wxString& label);
    void Enable(bool enable = true);

    wxSkinCheckBox* GetCheckBox() const { return m_check; }
    myStaticText* GetLabelText() const { return m_label; }

private:
    wxSkinCheckBox* m_check = nullptr;
    myStaticText* m_label = nullptr;
};
