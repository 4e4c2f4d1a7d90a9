#include "timeline/ZoomButton.h"

#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"

ZoomButton::ZoomButton(PanelTimeline* pane, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
    const wxValidator& validator, const wxString& name)
    : wxBitmapButton(pane, id, wxBitmapBundle(), pos, size, style, validator, name)
    , m_pane(pane)
{
    Bind(wxEVT_LEFT_DOWN, &ZoomButton::OnZoomIn, this);
    Bind(wxEVT_LEFT_DCLICK, &ZoomButton::OnZoomIn, this);
    Bind(wxEVT_RIGHT_DOWN, &ZoomButton::OnZoomOut, this);
    Bind(wxEVT_RIGHT_DCLICK, &ZoomButton::OnZoomOut, this);
}

void ZoomButton::OnZoomIn(wxMouseEvent& event)
{
    if (Timeline* strip = m_pane->GetStrip())
        strip->ZoomStep(kZoomSteps);
    event.Skip();
}

void ZoomButton::OnZoomOut(wxMouseEvent& event)
{
    if (Timeline* strip = m_pane->GetStrip())
        strip->ZoomStep(-kZoomSteps);
    event.Skip();
}
