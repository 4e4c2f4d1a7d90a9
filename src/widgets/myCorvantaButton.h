#pragma once
// The wizard's image button: draws only its state image at its own size (no label), with a hover flag of its own
// instead of the kit's hover handling.

#include "platform/skin/wxSkinButton.h"

class myCorvantaButton : public wxSkinButton {
public:
    myCorvantaButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinButton");

    bool IsHover() const { return m_hover; }
    // The image the next paint draws: hover, else normal while enabled, else disabled; null when none is valid.
    const wxImage* ImageToDraw() const;

    void OnPaint(wxPaintEvent& event) override;
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

private:
    bool m_hover = false;
};
