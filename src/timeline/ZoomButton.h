#pragma once
// A zoom button of the timeline pane's button bar: the left button zooms the strip in, the right button out. The
// bar gives it its images.

#include <wx/bmpbuttn.h>

class PanelTimeline;

class ZoomButton : public wxBitmapButton {
public:
    static constexpr int kZoomSteps = 6;

    ZoomButton(PanelTimeline* pane, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxBU_AUTODRAW,
        const wxValidator& validator = wxDefaultValidator, const wxString& name = "ZoomButton");

private:
    void OnZoomIn(wxMouseEvent& event);
    void OnZoomOut(wxMouseEvent& event);

    PanelTimeline* m_pane;
};
