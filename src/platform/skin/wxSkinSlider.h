#pragma once
// A skinned slider, horizontal or vertical (wxSL_VERTICAL): the normal image is the track, the pressed slot the
// thumb and the hover slot the thumb while dragged; dragging sends wxEVT_SLIDER with the value (0 to maximum).

#include "platform/skin/wxSkinWindow.h"

#include <wx/slider.h>

class wxSkinSlider : public wxSkinWindow {
public:
    wxSkinSlider(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxSL_HORIZONTAL,
        const wxString& name = "wxSkinSlider");

    int GetValue() const { return m_value; }
    // Ignored while the thumb is dragged, so the program does not fight the user's hand.
    void SetValue(int value);
    int GetMax() const { return m_max; }
    void SetMax(int maxValue);
    bool IsVertical() const { return HasFlag(wxSL_VERTICAL); }
    bool IsDragging() const { return m_dragging; }
    // The value a press or drag at this client point would give.
    int ValueAt(const wxPoint& point) const;

protected:
    Slot CurrentSlot() const override;
    void DrawOverlay(wxDC& dc) override;
    wxSize DoGetBestSize() const override;

private:
    wxSize prv_ThumbSize() const;
    wxRect prv_ThumbRect() const;
    void prv_OnLeftDown(wxMouseEvent& event);
    void prv_OnMotion(wxMouseEvent& event);
    void prv_OnLeftUp(wxMouseEvent& event);
    void prv_Drag(const wxPoint& point);

    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    bool m_dragging = false;
};
