#pragma once
// Everything a print run asks of the toolkit and the user: the printer with its dialog, the PDF file chooser,
// the progress of a PDF run with its stop question, and the messages. The program uses the toolkit's; tests
// register a double, since the toolkit's printer without a service blocks for good.

#include <wx/string.h>

#include <optional>

class wxPrintDialogData;
class wxProgressDialog;
class wxPrintout;
class wxWindow;

namespace crv {

class PrinterSeam {
public:
    enum class Result { Printed, Cancelled, Failed };

    virtual ~PrinterSeam() = default;

    // Prints with the print dialog shown; on success data holds what the printer ended with.
    virtual Result Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);
    // A save chooser that does not ask about replacing: the caller settles the final name first and asks then.
    virtual std::optional<wxString> AskPdfPath(wxWindow* parent, const wxString& defaultName);
    // OK and Cancel with the information icon; true on OK.
    virtual bool Confirm(wxWindow* parent, const wxString& message, const wxString& caption);
    virtual bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption);
    virtual void ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption);
    // The progress of a PDF run of maximum + 1 pages; Update answers false once the user chose to stop.
    virtual void StartProgress(const wxString& text, int maximum);
    virtual bool UpdateProgress(int value, const wxString& stopQuestion);
    virtual void EndProgress();

    // The registered seam, or the toolkit's; never null.
    static PrinterSeam& Get();
    // Registers a seam (not owned); nullptr restores the toolkit's.
    static void Register(PrinterSeam* seam);

private:
    wxProgressDialog* m_progress = nullptr;
};

} // namespace crv
