#pragma once
// Floating-point entry of the tool panels: a text field showing two decimals with two skinned arrow buttons; every
// accepted change goes to the parent as wxEVT_SPINCTRL with the control's id.

#include <wx/panel.h>
#include <wx/timer.h>

class CrvTextCtrl;
class wxSkinButton;

class mySpinCtrlFloat : public wxPanel {
public:
    mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 18), long style = 0x4000,
        float minimum = 0.0f, float maximum = 100.0f, float initial = 0.0f, const wxString& name = "mySpinCtrlFloat");
    ~mySpinCtrlFloat() override;

    float GetValue() const { return m_value; }
    // Stores without clamping and shows; no event.
    void SetValue(float value);
    void SetMin(float minimum) { m_min = minimum; }
    void SetMax(float maximum) { m_max = maximum; }

    CrvTextCtrl* GetTextCtrl() const { return m_text; }
    wxSkinButton* GetUpButton() const { return m_up; }
    wxSkinButton* GetDownButton() const { return m_down; }
    wxTimer& GetTimer() { return m_timer; }

    void OnButtonUp(wxCommandEvent& event);
    void OnButtonDown(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

private:
    void prv_Step(float delta);
    void prv_Show();
    void prv_Announce();
    bool prv_ApplyTyped();
    void prv_Focus(const char* where);

    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_value = 0.0f;
    CrvTextCtrl* m_text = nullptr;
    wxSkinButton* m_up = nullptr;
    wxSkinButton* m_down = nullptr;
    wxTimer m_timer;

    wxDECLARE_EVENT_TABLE();
};
