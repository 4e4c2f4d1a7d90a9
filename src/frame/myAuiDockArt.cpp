#include "frame/myAuiDockArt.h"

#include <wx/aui/framemanager.h>
#include <wx/dc.h>

wxString crv::misc::ChopCaptionText(wxDC& dc, const wxString& text, int maxWidth)
{
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    if (width <= maxWidth)
        return text;
    size_t lastGood = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        dc.GetTextExtent(text.Left(i) + "...", &width, &height);
        if (width > maxWidth)
            break;
        lastGood = i;
    }
    return text.Left(lastGood) + "...";
}

myAuiDockArt::myAuiDockArt()
{
    m_captionBitmap.LoadFile("bitmaps/Interface/CaptionBar.gif", wxBITMAP_TYPE_GIF);
    // The toolkit's caption text colours are meant for its own light captions and read as dark grey on the
    // dark caption picture: the titles take light colours that read on it.
    SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, *wxWHITE);
    SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, wxColour(214, 222, 232));
}

void myAuiDockArt::DrawCaptionBackground(wxDC& dc, const wxRect& rect, bool /*active*/)
{
    if (m_captionBitmap.IsOk())
        dc.DrawBitmap(m_captionBitmap, rect.x, rect.y, false);
}

int myAuiDockArt::TitleWidth(const wxRect& rect, const wxAuiPaneInfo& pane, int buttonSize)
{
    int width = rect.width - 3 - 2;
    if (pane.HasCloseButton())
        width -= buttonSize;
    if (pane.HasPinButton())
        width -= buttonSize;
    if (pane.HasMaximizeButton())
        width -= buttonSize;
    return width;
}

void myAuiDockArt::DrawCaption(
    wxDC& dc, wxWindow* /*window*/, const wxString& text, const wxRect& rect, wxAuiPaneInfo& pane)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    const bool active = (pane.state & wxAuiPaneInfo::optionActive) != 0;
    DrawCaptionBackground(dc, rect, active);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("ABCDEFHXfgkj", &w, &h);
    wxRect clip = rect;
    dc.SetFont(GetFont(wxAUI_DOCKART_CAPTION_FONT));
    dc.SetTextForeground(
        GetColour(active ? wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR : wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR));
    clip.width = TitleWidth(rect, pane, GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE));
    const wxString shown = crv::misc::ChopCaptionText(dc, text, clip.width);
    dc.SetClippingRegion(clip);
    dc.DrawText(shown, rect.x + 3, rect.y + rect.height / 2 - h / 2 - 1);
    dc.DestroyClippingRegion();
}

void myAuiDockArt::DrawPaneButton(
    wxDC& dc, wxWindow* /*window*/, int button, int buttonState, const wxRect& rect, wxAuiPaneInfo& pane)
{
    if (!pane.IsOk())
        return;
    const bool active = (pane.state & wxAuiPaneInfo::optionActive) != 0;
    wxBitmap bitmap;
    switch (button) {
    case wxAUI_BUTTON_CLOSE: {
        const bool lit = buttonState == wxAUI_BUTTON_STATE_HOVER || buttonState == wxAUI_BUTTON_STATE_PRESSED;
        bitmap = (lit ? m_activeCloseBitmap : m_inactiveCloseBitmap).GetBitmap(wxDefaultSize);
        break;
    }
    case wxAUI_BUTTON_MAXIMIZE_RESTORE:
        if (pane.IsMaximized())
            bitmap = (active ? m_activeRestoreBitmap : m_inactiveRestoreBitmap).GetBitmap(wxDefaultSize);
        else
            bitmap = (active ? m_activeMaximizeBitmap : m_inactiveMaximizeBitmap).GetBitmap(wxDefaultSize);
        break;
    case wxAUI_BUTTON_PIN:
        bitmap = (active ? m_activePinBitmap : m_inactivePinBitmap).GetBitmap(wxDefaultSize);
        break;
    default:
        return;
    }
    if (!bitmap.IsOk())
        return;
    dc.DrawBitmap(bitmap, rect.x, rect.y + rect.height / 2 - bitmap.GetHeight() / 2, true);
}
