#pragma once
// The bodies of the main frame's print commands: print and preview the drill pages, preview the dot sheets, and
// write drill pages into a PDF file. Registered on the frame at start-up.

#include "foundation/CountPosition.h"

#include <wx/cmndata.h>
#include <wx/string.h>

#include <functional>

class DrillFrame;
class PrintoutDotSheet;
class wxDC;
class wxWindow;

namespace crv {

class DrillPrintCommands {
public:
    static void Register();

    static void Print(DrillFrame& frame);
    static void Preview(DrillFrame& frame);
    static void PreviewDotSheets(DrillFrame& frame, const CountPosition& begin, const CountPosition& end);
    // Pages first ... end - 1 (from 0). False when the range is invalid or empty, the chooser is cancelled, the
    // file cannot be written, or the user stops the run (the partial file is then removed).
    static bool PrintToPdf(DrillFrame& frame, int firstPage, int endPage);

    // The dot-sheet pages first ... last (from 1) of a laid-out printout into one PDF, on portrait paper.
    static bool SaveDotSheetsPdf(
        wxWindow* parent, DrillFrame& frame, PrintoutDotSheet& printout, int firstPage, int lastPage);

    // One PDF run: the chooser, the final name (".pdf" added, then the replace question), the unwritable-file
    // refusal, the pages with their progress and stop question, and the file put in place only when whole.
    struct PdfRun {
        wxWindow* parent = nullptr;
        wxString defaultName;
        wxPrintData printData;
        wxString startMessage;
        wxString progressText;
        wxString stopQuestion;
        wxString logName;
        int pages = 0;
        std::function<void()> begin = [] {};
        std::function<void(wxDC& dc, int index)> drawPage;
        std::function<void()> end = [] {};
    };
    // False when nothing was written (and the user was told why, unless they cancelled).
    static bool WritePdf(const PdfRun& run);
};

} // namespace crv
