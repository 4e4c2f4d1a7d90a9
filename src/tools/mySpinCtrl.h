#pragma once
// Integer entry of the tool panels: a text field with two skinned arrow buttons, announcing every accepted change
// as wxEVT_SPINCTRL with the control's id.

#include <wx/panel.h>
#include <wx/timer.h>

class CrvTextCtrl;
class wxSkinButton;

class mySpinCtrl : public wxPanel {
public:
    // Typed text is applied this long after the last change.
    static constexpr int kTypingDelayMs = 650;

    mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 20), long style = 0x4000,
        int minimum = 0, int maximum = 100, int initial = 0, const wxString& name = "mySpinCtrl");
    ~mySpinCtrl() override;

    int GetValue() const { return m_value; }
    // Stores without clamping and shows; no event.
    void SetValue(int value);
    void SetMin(int minimum) { m_min = minimum; }
    void SetMax(int maximum) { m_max = maximum; }
    bool Enable(bool enable = true) override;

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
    void prv_Step(int delta);
    void prv_Show();
    void prv_Announce();
    bool prv_ParseClamped(int& out) const;
    void prv_Focus(const char* where);

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    CrvTextCtrl* m_text = nullptr;
    wxSkinButton* m_up = nullptr;
    wxSkinButton* m_down = nullptr;
    wxTimer m_timer;

    wxDECLARE_EVENT_TABLE();
};
