#pragma once
// A transparent label that draws its own lines (grey when disabled) and hands every mouse event on to its parent,
// so labels never block a panel's drag or wheel scrolling.

#include <wx/stattext.h>

class myStaticText : public wxStaticText {
public:
    myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "staticText");

    void SetLabel(const wxString& label) override;
    // Keeps the text this wide whatever its label: a label wider than that is drawn in a smaller face, so that a
    // read-out over a picture shows whole in every language instead of running off it.
    // It is drawn no smaller than smallest pixels; a label that does not fit even then shows its runs of spaces
    // shortened.
    void KeepWithin(int width, int smallest);
    // With a kept width, the face given is the largest the label is drawn in.
    bool SetFont(const wxFont& font) override;

    // The lines the label draws: an empty line still takes one line height.
    static wxArrayString SplitLines(const wxString& label);
    // Left edge of a line of the given width within the client width, by the alignment style bits.
    static int LineX(long style, int clientWidth, int lineWidth);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    // Draws the label in the largest size of the face given that fits the kept width.
    void prv_Fit();

    int m_keptWidth = 0;
    int m_smallest = 0;
    wxString m_fullLabel;
    wxFont m_givenFont;

    wxDECLARE_EVENT_TABLE();
};
