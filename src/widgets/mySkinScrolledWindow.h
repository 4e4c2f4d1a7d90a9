#pragma once
// A scrolled area for the wizard pages that paints the piece of the page background it covers, so no seam shows.

#include <wx/scrolwin.h>

class mySkinScrolledWindow : public wxScrolledWindow {
public:
    mySkinScrolledWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
        const wxString& name = "scrolledWindow");

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};
