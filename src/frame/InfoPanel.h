#pragma once
// The read-out pane: pointer position, selection count, largest step, handle angle, set and count, time and tempo.
// It owns no values; it shows the read-out texts the drill set list keeps, as they change.

#include "widgets/ToolPanel.h"

#include <wx/bitmap.h>

class myStaticText;

class InfoPanel : public ToolPanel {
public:
    enum Readout { HORIZONTAL, VERTICAL, SELECTION, LARGEST_STEP, ANGLE, TEMPO, SET_COUNT, READOUT_COUNT };

    explicit InfoPanel(wxWindow* parent);

    void OnPaint(wxPaintEvent& event) override;
    // Copies the drill set list's read-outs that were written since into the texts; an unwritten read-out keeps
    // its initial label. At idle time the selection read-outs are brought up to date first.
    void UpdateReadouts();

    myStaticText* GetReadout(Readout which) const { return m_texts[which]; }
    // Where the time backdrop is drawn: as wide as the pane, so that the time, tempo, set and count show whole.
    wxRect GetBackdropRect() const;

private:
    void prv_Set(Readout which, const wxString& text);
    // Stretches the backdrop picture to the pane's width and gives its texts that room.
    void prv_FitBackdrop();

    wxBitmap m_timePanel;
    wxBitmap m_backdrop;
    int m_backdropWidth = 0;
    wxString m_written[READOUT_COUNT];
    myStaticText* m_texts[READOUT_COUNT] = {};
};
