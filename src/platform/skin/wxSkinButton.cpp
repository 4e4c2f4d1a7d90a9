#include "platform/skin/wxSkinButton.h"

#include "platform/skin/FittingFont.h"

#include <wx/dcclient.h>

wxSkinButton::wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, pos, size, style, name)
{
    SetLabel(label);
    Bind(wxEVT_LEFT_DOWN, &wxSkinButton::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &wxSkinButton::prv_OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &wxSkinButton::prv_OnLeftUp, this);
    Bind(wxEVT_MOTION, &wxSkinButton::prv_OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxSkinButton::prv_OnCaptureLost, this);
}

wxSkinWindow::Slot wxSkinButton::CurrentSlot() const
{
    if (IsEnabled() && m_pressed && m_inside)
        return SLOT_PRESSED;
    return wxSkinWindow::CurrentSlot();
}

void wxSkinButton::DrawOverlay(wxDC& dc)
{
    const wxString label = GetLabel();
    if (label.empty())
        return;
    dc.SetFont(GetLabelFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(128, 128, 128));
    dc.DrawLabel(label, wxRect(GetClientSize()), wxALIGN_CENTER);
}

wxFont wxSkinButton::GetLabelFont() const
{
    wxClientDC dc(const_cast<wxSkinButton*>(this));
    const wxString label = GetLabel();
    return crv::FitFontToWidth(dc, GetFont(), wxArrayString(1, &label), GetClientSize().x - 2 * kLabelMargin);
}

void wxSkinButton::prv_OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled() || !HitTestShape(event.GetPosition()))
        return;
    m_pressed = true;
    m_inside = true;
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void wxSkinButton::prv_OnMotion(wxMouseEvent& event)
{
    if (m_pressed) {
        const bool inside = HitTestShape(event.GetPosition());
        if (inside != m_inside) {
            m_inside = inside;
            Refresh(false);
        }
    }
    event.Skip();
}

void wxSkinButton::prv_OnLeftUp(wxMouseEvent& event)
{
    const bool fire = m_pressed && HitTestShape(event.GetPosition()) && IsEnabled();
    prv_Release();
    if (fire) {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        HandleWindowEvent(click);
    }
}

void wxSkinButton::prv_OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pressed = false;
    Refresh(false);
}

void wxSkinButton::prv_Release()
{
    m_pressed = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}
