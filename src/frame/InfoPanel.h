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

private:
    void prv_Set(Readout which, const wxString& text);

    wxBitmap m_timePanel;
    myStaticText* m_texts[READOUT_COUNT] = {};
};
