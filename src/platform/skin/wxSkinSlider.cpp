#include "platform/skin/wxSkinSlider.h"

#include <algorithm>
#include <cmath>

wxSkinSlider::wxSkinSlider(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, pos, size, style, name)
    , m_min(minValue)
    , m_max(std::max(minValue, maxValue))
{
    m_value = std::clamp(value, m_min, m_max);
    Bind(wxEVT_LEFT_DOWN, &wxSkinSlider::prv_OnLeftDown, this);
    Bind(wxEVT_MOTION, &wxSkinSlider::prv_OnMotion, this);
    Bind(wxEVT_LEFT_UP, &wxSkinSlider::prv_OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_dragging = false;
        Refresh(false);
    });
}

void wxSkinSlider::SetValue(int value)
{
    if (m_dragging)
        return;
    value = std::clamp(value, m_min, m_max);
    if (value != m_value) {
        m_value = value;
        Refresh(false);
    }
}

void wxSkinSlider::SetMax(int maxValue)
{
    m_max = std::max(m_min, maxValue);
    m_value = std::clamp(m_value, m_min, m_max);
    Refresh(false);
}

wxSkinWindow::Slot wxSkinSlider::CurrentSlot() const
{
    return IsEnabled() || !GetSlotImage(SLOT_DISABLED).IsOk() ? SLOT_NORMAL : SLOT_DISABLED;
}

wxSize wxSkinSlider::prv_ThumbSize() const
{
    const wxImage& thumb = GetSlotImage(SLOT_PRESSED);
    const wxSize client = GetClientSize();
    if (thumb.IsOk())
        return IsVertical() ? wxSize(client.x, thumb.GetHeight()) : wxSize(thumb.GetWidth(), client.y);
    return IsVertical() ? wxSize(client.x, 12) : wxSize(12, client.y);
}

wxRect wxSkinSlider::prv_ThumbRect() const
{
    const wxSize client = GetClientSize();
    const wxSize thumb = prv_ThumbSize();
    const int travel = std::max(0, IsVertical() ? client.y - thumb.y : client.x - thumb.x);
    const int range = m_max - m_min;
    const int offset = range > 0 ? static_cast<int>(std::lround(double(m_value - m_min) * travel / range)) : 0;
    return IsVertical() ? wxRect(wxPoint(0, offset), thumb) : wxRect(wxPoint(offset, 0), thumb);
}

int wxSkinSlider::ValueAt(const wxPoint& point) const
{
    const wxSize client = GetClientSize();
    const wxSize thumb = prv_ThumbSize();
    const int travel = IsVertical() ? client.y - thumb.y : client.x - thumb.x;
    if (travel <= 0)
        return m_min;
    const int along = (IsVertical() ? point.y - thumb.y / 2 : point.x - thumb.x / 2);
    const double fraction = std::clamp(double(along) / travel, 0.0, 1.0);
    return m_min + static_cast<int>(std::lround(fraction * (m_max - m_min)));
}

void wxSkinSlider::DrawOverlay(wxDC& dc)
{
    const Slot thumb = m_dragging && GetSlotImage(SLOT_OVER).IsOk() ? SLOT_OVER : SLOT_PRESSED;
    DrawSlot(dc, thumb, prv_ThumbRect());
}

wxSize wxSkinSlider::DoGetBestSize() const
{
    const wxSize track = wxSkinWindow::DoGetBestSize();
    return IsVertical() ? wxSize(track.x, std::max(track.y, 100)) : wxSize(std::max(track.x, 100), track.y);
}

void wxSkinSlider::prv_OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    m_dragging = true;
    if (!HasCapture())
        CaptureMouse();
    prv_Drag(event.GetPosition());
}

void wxSkinSlider::prv_OnMotion(wxMouseEvent& event)
{
    if (m_dragging && event.LeftIsDown())
        prv_Drag(event.GetPosition());
    event.Skip();
}

void wxSkinSlider::prv_OnLeftUp(wxMouseEvent&)
{
    m_dragging = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}

void wxSkinSlider::prv_Drag(const wxPoint& point)
{
    const int value = ValueAt(point);
    const bool changed = value != m_value;
    m_value = value;
    Refresh(false);
    if (!changed)
        return;
    wxCommandEvent moved(wxEVT_SLIDER, GetId());
    moved.SetEventObject(this);
    moved.SetInt(m_value);
    HandleWindowEvent(moved);
}
