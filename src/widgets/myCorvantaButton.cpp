#include "widgets/myCorvantaButton.h"

#include "widgets/SkinImageSingleton.h"

#include <wx/dcclient.h>

myCorvantaButton::myCorvantaButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    // Store order: static, disabled, over.
    const auto& images = SkinImageSingleton::GetInstance()->wizardButtonImages;
    SetNormalImage(images[0]);
    SetOverImage(images[2]);
    SetDisabledImage(images[1]);
    SetMinSize(wxSize(32, 32));
    SetImageStretching(false);
    // The paint handler draws no background of its own, so a repaint must let the window be erased first.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    // Bound here rather than in a static table: handlers bound later run first, so these stop the kit's own
    // enter/leave handlers (bound by the base) from running for this class. Painting is the virtual override.
    Bind(wxEVT_ENTER_WINDOW, &myCorvantaButton::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &myCorvantaButton::OnLeaveWindow, this);
}

const wxImage* myCorvantaButton::ImageToDraw() const
{
    const wxImage& over = GetSlotImage(SLOT_OVER);
    const wxImage& normal = GetSlotImage(SLOT_NORMAL);
    const wxImage& disabled = GetSlotImage(SLOT_DISABLED);
    if (m_hover && over.IsOk())
        return &over;
    if (IsEnabled() && normal.IsOk())
        return &normal;
    if (disabled.IsOk())
        return &disabled;
    return nullptr;
}

void myCorvantaButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (const wxImage* image = ImageToDraw())
        dc.DrawBitmap(wxBitmap(*image, -1, 1.0), 0, 0, true);
}

void myCorvantaButton::OnEnterWindow(wxMouseEvent&)
{
    m_hover = true;
    if (GetSlotImage(SLOT_OVER).IsOk())
        Refresh(true);
}

void myCorvantaButton::OnLeaveWindow(wxMouseEvent&)
{
    m_hover = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(true);
}
