#pragma once
// A skinned push button: draws its label centred over the state image and sends wxEVT_BUTTON with its id when
// the left button is released over it.

#include "platform/skin/wxSkinWindow.h"

class wxSkinButton : public wxSkinWindow {
public:
    wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxString& name = "wxSkinButton");

    bool IsPressed() const { return m_pressed; }
    // The face the label is drawn in: the button's own, or a smaller one when the label would not fit inside.
    wxFont GetLabelFont() const;
    // Room kept free at each side of the label.
    static constexpr int kLabelMargin = 3;

protected:
    Slot CurrentSlot() const override;
    void DrawOverlay(wxDC& dc) override;

private:
    void prv_OnLeftDown(wxMouseEvent& event);
    void prv_OnLeftUp(wxMouseEvent& event);
    void prv_OnMotion(wxMouseEvent& event);
    void prv_OnCaptureLost(wxMouseCaptureLostEvent& event);
    void prv_Release();

    bool m_pressed = false;
    bool m_inside = false;
};
