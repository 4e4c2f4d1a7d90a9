#pragma once
// What the integer and floating-point spin controls share: a text field with two skinned arrow buttons on its right,
// stepping by one with the arrows or the wheel (wrapping with style 0x8000) and applying typed text after a pause.
// The value type decides how the value is shown; each control decides how it reads typed text and whom it tells.

#include <wx/panel.h>
#include <wx/timer.h>

class CrvTextCtrl;
class wxSkinButton;

template <typename T> class mySpinCtrlBase : public wxPanel {
public:
    // Typed text is applied this long after the last change.
    static constexpr int kTypingDelayMs = 650;

    ~mySpinCtrlBase() override;

    T GetValue() const { return m_value; }
    // Stores without clamping and shows; no event.
    void SetValue(T value);
    void SetMin(T minimum) { m_min = minimum; }
    void SetMax(T maximum) { m_max = maximum; }
    // Both bounds; the value is kept even when it falls outside them.
    void SetRange(T minimum, T maximum)
    {
        m_min = minimum;
        m_max = maximum;
    }
    T GetMin() const { return m_min; }
    T GetMax() const { return m_max; }

    CrvTextCtrl* GetTextCtrl() const { return m_text; }
    wxSkinButton* GetUpButton() const { return m_up; }
    wxSkinButton* GetDownButton() const { return m_down; }
    wxTimer& GetTimer() { return m_timer; }

    void OnButtonUp(wxCommandEvent& event);
    void OnButtonDown(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    virtual void OnTextEnter(wxCommandEvent& event) = 0;

protected:
    static constexpr int kTimerId = 2;

    // className names the control in the focus log lines; the arrows are 20 x arrowHeight.
    mySpinCtrlBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, T minimum,
        T maximum, T initial, const wxString& name, int arrowHeight, const char* className);

    // The value as the text field shows it.
    static wxString FormatValue(T value);
    void prv_Show();
    void prv_Step(T delta);
    void prv_Focus(const char* handler);
    virtual void prv_Announce() = 0;

    T m_min;
    T m_max;
    T m_value;
    CrvTextCtrl* m_text = nullptr;
    wxSkinButton* m_up = nullptr;
    wxSkinButton* m_down = nullptr;
    wxTimer m_timer;

private:
    const char* m_className;
};

template <> wxString mySpinCtrlBase<int>::FormatValue(int value);
template <> wxString mySpinCtrlBase<float>::FormatValue(float value);

extern template class mySpinCtrlBase<int>;
extern template class mySpinCtrlBase<float>;
