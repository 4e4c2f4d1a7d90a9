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
    void KeepWithin(int width);
    // The face the label is drawn in: the text's own, or a smaller one where a kept width asks for it.
    wxFont GetLabelFont() const;

    // The lines the label draws: an empty line still takes one line height.
    static wxArrayString SplitLines(const wxString& label);
    // Left edge of a line of the given width within the client width, by the alignment style bits.
    static int LineX(long style, int clientWidth, int lineWidth);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    int m_keptWidth = 0;

    wxDECLARE_EVENT_TABLE();
};
