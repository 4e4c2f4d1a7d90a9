#pragma once
// The printer seam's double for the print tests: answers the PDF chooser from the test, records messages and
// questions, stops a PDF run on request, and "prints" by laying the printout out and drawing each page into a
// bitmap, never reaching the toolkit's printer.

#include "print/PrinterSeam.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace printtest {

inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// The "Pages:" line of pdfinfo; -1 when the file is no readable PDF.
inline int PdfPageCount(const wxString& path)
{
    const std::string info = RunCommand("pdfinfo '" + path.ToStdString() + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

inline std::string PdfText(const wxString& path)
{
    return RunCommand("pdftotext -layout '" + path.ToStdString() + "' - 2>/dev/null");
}

class RecordingPrinter : public crv::PrinterSeam {
public:
    Result Print(wxWindow*, wxPrintout& printout, wxPrintDialogData& data) override
    {
        ++printRuns;
        during();
        if (result != Result::Printed)
            return result;
        wxBitmap bitmap(425, 550);
        wxMemoryDC dc(bitmap);
        printout.SetDC(&dc);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(425, 550);
        printout.SetPaperRectPixels(wxRect(0, 0, 425, 550));
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        pagesLaidOut = maxPage;
        printout.OnBeginPrinting();
        printout.OnBeginDocument(minPage, maxPage);
        for (int p = minPage; p <= maxPage && printout.HasPage(p); ++p)
            if (printout.OnPrintPage(p))
                ++pagesPrinted;
        printout.OnEndDocument();
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
        data.GetPrintData().SetPrinterName("Recorded");
        return Result::Printed;
    }
    std::optional<wxString> AskPdfPath(wxWindow*, const wxString& defaultName) override
    {
        offeredName = defaultName;
        ++pathQuestions;
        return path;
    }
    bool Confirm(wxWindow*, const wxString& message, const wxString&) override
    {
        confirmations.push_back(message);
        return confirm;
    }
    bool AskYesNo(wxWindow*, const wxString& message, const wxString&) override
    {
        questions.push_back(message);
        return yes;
    }
    void ShowMessage(wxWindow*, const wxString& message, const wxString&) override { messages.push_back(message); }
    void StartProgress(const wxString&, int maximum) override { progressMaximum = maximum; }
    bool UpdateProgress(int value, const wxString&) override { return stopAfter < 0 || value + 1 < stopAfter; }
    void EndProgress() override { }

    Result result = Result::Printed;
    std::function<void()> during = [] {};
    int printRuns = 0;
    int pagesLaidOut = 0;
    int pagesPrinted = 0;
    std::optional<wxString> path;
    wxString offeredName;
    int pathQuestions = 0;
    bool yes = true;
    bool confirm = true;
    std::vector<wxString> confirmations;
    int stopAfter = -1;
    int progressMaximum = -1;
    std::vector<wxString> questions;
    std::vector<wxString> messages;
};

} // namespace printtest
