#include "platform/skin/wxSkinWindow.h"

#include <wx/dcbuffer.h>

wxSkinWindow::wxSkinWindow(
    wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &wxSkinWindow::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &wxSkinWindow::prv_OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxSkinWindow::prv_OnLeave, this);
}

wxSkinWindow::~wxSkinWindow() = default;

void wxSkinWindow::prv_SetSlot(Slot slot, const wxImage& image)
{
    m_images[slot] = image;
    m_cache[slot] = wxBitmap();
    m_cacheSize[slot] = wxSize();
    // A checked control that cannot be changed still shows that it is checked, greyed.
    if (slot == SLOT_PRESSED) {
        m_images[SLOT_DISABLED_PRESSED] = image.IsOk() ? image.ConvertToDisabled() : wxImage();
        m_cache[SLOT_DISABLED_PRESSED] = wxBitmap();
        m_cacheSize[SLOT_DISABLED_PRESSED] = wxSize();
    }
    if (slot == SLOT_NORMAL && image.IsOk())
        InvalidateBestSize();
    Refresh(false);
}

void wxSkinWindow::SetImageStretching(bool stretch)
{
    m_stretch = stretch;
    for (auto& bitmap : m_cache)
        bitmap = wxBitmap();
    Refresh(false);
}

void wxSkinWindow::SetShape(const wxImage& image)
{
    if (!image.IsOk()) {
        m_shape.Clear();
        return;
    }
    wxImage copy = image;
    if (copy.HasAlpha())
        copy.ConvertAlphaToMask();
    m_shape = copy.HasMask() ? wxRegion(wxBitmap(copy)) : wxRegion(0, 0, copy.GetWidth(), copy.GetHeight());
}

bool wxSkinWindow::HitTestShape(const wxPoint& point) const
{
    if (m_shape.IsEmpty())
        return wxRect(GetClientSize()).Contains(point);
    return m_shape.Contains(point) == wxInRegion;
}

wxSkinWindow::Slot wxSkinWindow::CurrentSlot() const
{
    if (!IsEnabled())
        return SLOT_DISABLED;
    if (m_hover && m_images[SLOT_OVER].IsOk())
        return SLOT_OVER;
    return SLOT_NORMAL;
}

void wxSkinWindow::DrawSlot(wxDC& dc, Slot slot, const wxRect& rect) const
{
    const wxImage& image = m_images[slot];
    if (!image.IsOk() || rect.IsEmpty())
        return;
    const wxSize want = m_stretch ? rect.GetSize() : image.GetSize();
    if (!m_cache[slot].IsOk() || m_cacheSize[slot] != want) {
        m_cache[slot] = wxBitmap(want == image.GetSize() ? image : image.Scale(want.x, want.y, wxIMAGE_QUALITY_NORMAL));
        m_cacheSize[slot] = want;
    }
    dc.DrawBitmap(m_cache[slot], rect.GetTopLeft(), true);
}

wxSize wxSkinWindow::DoGetBestSize() const
{
    if (m_images[SLOT_NORMAL].IsOk())
        return m_images[SLOT_NORMAL].GetSize();
    return wxSize(16, 16);
}

void wxSkinWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Transparent image pixels show the parent's colour rather than garbage.
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    DrawSlot(dc, CurrentSlot(), wxRect(GetClientSize()));
    DrawOverlay(dc);
}

void wxSkinWindow::prv_OnEnter(wxMouseEvent& event)
{
    m_hover = true;
    Refresh(false);
    event.Skip();
}

void wxSkinWindow::prv_OnLeave(wxMouseEvent& event)
{
    m_hover = false;
    Refresh(false);
    event.Skip();
}
