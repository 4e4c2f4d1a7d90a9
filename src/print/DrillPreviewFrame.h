#pragma once
// The print preview window of the drill pages and the dot sheets; it owns its preview, which owns the printouts.

#include <wx/print.h>

class DrillPreviewFrame : public wxPreviewFrame {
public:
    DrillPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent)
        : wxPreviewFrame(preview, parent, _("Drill Print Preview"), wxPoint(100, 100), wxSize(850, 700),
            wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame")
    {
    }
    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }
};
