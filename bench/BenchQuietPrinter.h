#pragma once
// A printer seam for the window benchmarks: the PDF chooser answers with a fixed path, every question with yes, and
// no message or progress reaches the screen.

#include "print/PrinterSeam.h"

#include <wx/string.h>

#include <optional>

namespace benchsupport {

class QuietPrinter : public crv::PrinterSeam {
public:
    std::optional<wxString> AskPdfPath(wxWindow*, const wxString&) override { return path; }
    bool AskYesNo(wxWindow*, const wxString&, const wxString&) override { return true; }
    bool Confirm(wxWindow*, const wxString&, const wxString&) override { return true; }
    void ShowMessage(wxWindow*, const wxString&, const wxString&) override { }
    void StartProgress(const wxString&, int) override { }
    bool UpdateProgress(int, const wxString&) override { return true; }
    void EndProgress() override { }
    wxString path;
};

} // namespace benchsupport
