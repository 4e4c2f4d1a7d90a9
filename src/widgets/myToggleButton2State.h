#pragma once
// A bitmap toggle button with two image sets, on and off, chosen by a state of its own; the timeline's play button.

#include <wx/image.h>
#include <wx/tglbtn.h>

#include <array>

class myToggleButton2State : public wxBitmapToggleButton {
public:
    enum Look { LOOK_NORMAL = 0, LOOK_HOVER, LOOK_PRESSED, LOOK_COUNT };

    myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
        const wxValidator& validator = wxDefaultValidator, const wxString& name = wxCheckBoxNameStr);

    // Reads base + "_off", "_over", "_click" + ".gif" (normal, hover, pressed) for both sets and shows the off set.
    void LoadStateImages(const wxString& onBase, const wxString& offBase);
    // Records the state and shows its set; the toolkit's own toggle value stays and no event is sent.
    void SetValue(bool state) override;
    bool GetState() const { return m_state; }

    const wxImage& GetOnImage(Look look) const { return m_on[look]; }
    const wxImage& GetOffImage(Look look) const { return m_off[look]; }

    void OnToggle(wxCommandEvent& event);

private:
    void prv_Install(const std::array<wxImage, LOOK_COUNT>& set);

    std::array<wxImage, LOOK_COUNT> m_on;
    std::array<wxImage, LOOK_COUNT> m_off;
    bool m_state = false;

    wxDECLARE_EVENT_TABLE();
};
