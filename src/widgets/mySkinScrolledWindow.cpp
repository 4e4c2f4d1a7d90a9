#include "widgets/mySkinScrolledWindow.h"

#include "widgets/SkinImageSingleton.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(mySkinScrolledWindow, wxScrolledWindow)
    EVT_PAINT(mySkinScrolledWindow::OnPaint)
wxEND_EVENT_TABLE()

mySkinScrolledWindow::mySkinScrolledWindow(
    wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
}

// Drawn in client coordinates, not scrolled ones, so the background stays put while the content scrolls.
void mySkinScrolledWindow::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC paint(this);
    wxClientDC dc(this);
    const wxPoint at = GetPosition();
    const wxBitmap& background = SkinImageSingleton::GetInstance()->wizardBackground;
    if (background.IsOk())
        dc.DrawBitmap(background, -at.x, -at.y, false);
}
