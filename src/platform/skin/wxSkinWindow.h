#pragma once
// The base of the skinned controls: a custom-drawn window with image slots (normal, pressed or checked, hover,
// disabled, and disabled while checked, made from the checked one) that paints the image of its current state,
// stretched to its client size unless told not to.

#include <array>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>
#include <wx/region.h>

class wxSkinWindow : public wxControl {
public:
    enum Slot { SLOT_NORMAL = 0, SLOT_PRESSED, SLOT_OVER, SLOT_DISABLED, SLOT_DISABLED_PRESSED, SLOT_COUNT };

    wxSkinWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = "wxSkinWindow");
    ~wxSkinWindow() override;

    void SetNormalImage(const wxImage& image) { prv_SetSlot(SLOT_NORMAL, image); }
    void SetPressedImage(const wxImage& image) { prv_SetSlot(SLOT_PRESSED, image); }
    void SetOverImage(const wxImage& image) { prv_SetSlot(SLOT_OVER, image); }
    void SetDisabledImage(const wxImage& image) { prv_SetSlot(SLOT_DISABLED, image); }
    // The four looks in the skin store's order (normal, pressed, over, disabled); the normal one gives the shape.
    void SetStateImages(const std::array<wxImage, 4>& images)
    {
        SetNormalImage(images[0]);
        SetPressedImage(images[1]);
        SetOverImage(images[2]);
        SetDisabledImage(images[3]);
        SetShape(images[0]);
    }
    const wxImage& GetSlotImage(Slot slot) const { return m_images[slot]; }
    // The slot painted in the control's present state.
    Slot ShownSlot() const { return CurrentSlot(); }

    // Off: images are drawn at their own size from the top-left corner.
    void SetImageStretching(bool stretch);
    bool GetImageStretching() const { return m_stretch; }

    // Gives the window the outline of the image's opaque pixels: presses outside it are ignored.
    void SetShape(const wxImage& image);
    bool HitTestShape(const wxPoint& point) const;

    bool IsHovered() const { return m_hover; }
    bool AcceptsFocus() const override { return false; }

protected:
    // The slot drawn now; subclasses choose by their own state.
    virtual Slot CurrentSlot() const;
    // Drawing after the state image (labels, thumbs).
    virtual void DrawOverlay(wxDC& dc) { }
    // Draws the image of a slot into the rectangle (stretched unless stretching is off); nothing for an empty slot.
    void DrawSlot(wxDC& dc, Slot slot, const wxRect& rect) const;
    wxSize DoGetBestSize() const override;

    virtual void OnPaint(wxPaintEvent& event);

private:
    void prv_SetSlot(Slot slot, const wxImage& image);
    void prv_OnEnter(wxMouseEvent& event);
    void prv_OnLeave(wxMouseEvent& event);

    wxImage m_images[SLOT_COUNT];
    mutable wxBitmap m_cache[SLOT_COUNT];
    mutable wxSize m_cacheSize[SLOT_COUNT];
    bool m_stretch = true;
    bool m_hover = false;
    wxRegion m_shape;
};
