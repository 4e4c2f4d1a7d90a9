#pragma once
// The look of the main frame's pane captions: the caption bitmap behind the title, and a close button that lights
// up under the pointer, and light title colours that read on that bitmap; everything else is the toolkit's default
// dock art.

#include <wx/aui/aui.h>
#include <wx/bitmap.h>

namespace crv::misc {
// The text as it fits the width: unchanged when it fits, else its longest head followed by "...".
wxString ChopCaptionText(wxDC& dc, const wxString& text, int maxWidth);
} // namespace crv::misc

class myAuiDockArt : public wxAuiDefaultDockArt {
public:
    myAuiDockArt();
    ~myAuiDockArt() override = default;

    void DrawCaption(
        wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawPaneButton(
        wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect, wxAuiPaneInfo& pane) override;
    // Drawn at its own size from the caption's left edge, whatever the pane's state.
    void DrawCaptionBackground(wxDC& dc, const wxRect& rect, bool active);

    // The caption width left for the title.
    static int TitleWidth(const wxRect& rect, const wxAuiPaneInfo& pane, int buttonSize);

private:
    wxBitmap m_captionBitmap;
};
