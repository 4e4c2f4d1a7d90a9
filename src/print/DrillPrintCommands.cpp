#include "print/DrillPrintCommands.h"

#include "app/GlobalSettings.h"
#include "foundation/Codes.h"
#include "foundation/SafeSave.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "platform/pdf/wxPdfDC.h"
#include "print/DrillMoment.h"
#include "print/DrillPanel.h"
#include "print/DrillPreviewFrame.h"
#include "print/DrillPrintout.h"
#include "print/PdfFileRules.h"
#include "print/PrinterSeam.h"
#include "print/PrintoutDotSheet.h"

#include <optional>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/print.h>

namespace crv {

namespace {

// Shows the print layout for the duration of a run, then the view the user had.
class PrintLayoutShown {
public:
    explicit PrintLayoutShown(DrillFrame& frame)
        : m_panel(frame.GetPanelMain())
        , m_mode(m_panel ? m_panel->GetDisplayMode() : code::VIEW_PRINT)
    {
        if (m_panel && m_mode != code::VIEW_PRINT)
            m_panel->ChangeDisplayMode(code::VIEW_PRINT);
    }
    ~PrintLayoutShown()
    {
        if (m_panel && m_mode != code::VIEW_PRINT)
            m_panel->ChangeDisplayMode(m_mode);
    }
    PrintLayoutShown(const PrintLayoutShown&) = delete;
    PrintLayoutShown& operator=(const PrintLayoutShown&) = delete;

private:
    PanelMain* m_panel;
    int m_mode;
};

wxString CurrentTitle(DrillFrame& frame)
{
    const ProductionSegment* segment = frame.GetShow().GetSegment(-1);
    return segment ? segment->GetTitle() : wxString();
}

void ShowPreview(DrillFrame& frame, wxPrintPreview* preview)
{
    if (!preview->IsOk()) {
        delete preview;
        PrinterSeam::Get().ShowMessage(nullptr,
            _("There was a problem previewing.") + "\n" + _("Perhaps your current printer is not set correctly?"),
            _("Previewing"));
        return;
    }
    auto* window = new DrillPreviewFrame(preview, &frame);
    window->Centre(wxBOTH);
    window->Initialize();
    window->Show(true);
}

DrillPrintout* NewDrillPrintout()
{
    auto* printout = new DrillPrintout(_("Corvanta Drill"));
    printout->SetDrillPanel(DrillPanel::GetInstance());
    return printout;
}

} // namespace

void DrillPrintCommands::Register()
{
    DrillFrame::PrintCommands commands;
    commands.print = &DrillPrintCommands::Print;
    commands.preview = &DrillPrintCommands::Preview;
    commands.previewDotSheets = &DrillPrintCommands::PreviewDotSheets;
    commands.printToPdf = &DrillPrintCommands::PrintToPdf;
    DrillFrame::SetPrintCommands(std::move(commands));
}

void DrillPrintCommands::Print(DrillFrame& frame)
{
    PrintLayoutShown layout(frame);
    DrillMoment moment;
    wxPrintDialogData& data = frame.GetPrintDialogData();
    data.SetPrintData(GlobalSettings::GetInstance()->GetPrintData());
    std::unique_ptr<DrillPrintout> printout(NewDrillPrintout());
    switch (PrinterSeam::Get().Print(&frame, *printout, data)) {
    case PrinterSeam::Result::Printed:
        GlobalSettings::GetInstance()->SetPrintData(data.GetPrintData(), false);
        break;
    case PrinterSeam::Result::Failed:
        PrinterSeam::Get().ShowMessage(nullptr,
            _("There was a problem printing.") + "\n" + _("Perhaps your current printer is not set correctly"),
            _("Corvanta"));
        break;
    case PrinterSeam::Result::Cancelled:
        break;
    }
}

void DrillPrintCommands::Preview(DrillFrame& frame)
{
    wxPrintDialogData& data = frame.GetPrintDialogData();
    data.SetPrintData(GlobalSettings::GetInstance()->GetPrintData());
    ShowPreview(frame, new wxPrintPreview(NewDrillPrintout(), NewDrillPrintout(), &data));
}

void DrillPrintCommands::PreviewDotSheets(DrillFrame& frame, const CountPosition& begin, const CountPosition& end)
{
    wxPrintDialogData data(GlobalSettings::GetInstance()->GetPortraitPrintData());
    auto* shown = new PrintoutDotSheet(&frame, 12, _("Dot Sheet"));
    auto* printed = new PrintoutDotSheet(&frame, 12, _("Dot Sheet"));
    shown->SetRange(begin, end);
    printed->SetRange(begin, end);
    ShowPreview(frame, new wxPrintPreview(shown, printed, &data));
}

bool DrillPrintCommands::PrintToPdf(DrillFrame& frame, int firstPage, int endPage)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const int pages = sets.GetPageCount();
    if (firstPage < 0 || endPage > pages || firstPage > endPage) {
        wxLogError("DrillFrame::PrintToPdf Page range is invalid! pageStart=%d, pageEnd=%d, TotalPages=%d", firstPage,
            endPage, pages);
        return false;
    }
    DrillPanel* page = DrillPanel::GetInstance();
    if (!page) {
        wxLogError("DrillFrame::PrintToPdf: there is no page view");
        return false;
    }
    PdfRun run;
    run.parent = &frame;
    run.defaultName = PdfFileRules::DefaultName(CurrentTitle(frame), "");
    run.printData = GlobalSettings::GetInstance()->GetPrintData();
    run.startMessage = _("Printing ...");
    run.progressText = _("Printing to PDF");
    run.stopQuestion = _("Do you really want to cancel PDF printing?");
    run.logName = "DrillFrame::OnPrintToPdf";
    run.pages = endPage - firstPage;
    std::optional<PrintLayoutShown> layout;
    std::optional<DrillMoment> moment;
    run.begin = [&] {
        layout.emplace(frame);
        moment.emplace();
        page->SetPrinting(true);
    };
    run.drawPage = [&](wxDC& dc, int i) {
        int set = 1;
        int subset = 0;
        sets.GetSetAndSubsetFromPage(firstPage + i, set, subset);
        sets.SetCurrentSubsetAndCount(set, subset, 0);
        page->DrawDrillPage(dc);
    };
    run.end = [&] {
        page->SetPrinting(false);
        moment.reset();
        layout.reset();
    };
    return WritePdf(run);
}

bool DrillPrintCommands::SaveDotSheetsPdf(
    wxWindow* parent, DrillFrame& frame, PrintoutDotSheet& printout, int firstPage, int lastPage)
{
    PdfRun run;
    run.parent = parent;
    run.defaultName = PdfFileRules::DefaultName(CurrentTitle(frame), _("DotSheets"));
    run.printData = GlobalSettings::GetInstance()->GetPortraitPrintData();
    run.startMessage = _("Saving ...");
    run.progressText = _("Saving to PDF");
    run.stopQuestion = _("Do you really want to cancel PDF saving?");
    run.logName = "ToolPDSPanel::OnButtonSavePdf";
    run.pages = lastPage - firstPage + 1;
    run.drawPage = [&](wxDC& dc, int i) { printout.DrawDotSheet(dc, firstPage + i, 0); };
    return WritePdf(run);
}

bool DrillPrintCommands::WritePdf(const PdfRun& run)
{
    PrinterSeam& seam = PrinterSeam::Get();
    // A PDF needs at least one page; an empty range would only leave a blank file behind.
    if (run.pages <= 0) {
        wxLogMessage("%s No pages to write", run.logName);
        seam.ShowMessage(run.parent, _("There are no pages to save."), _("Corvanta"));
        return false;
    }
    const std::optional<wxString> chosen = seam.AskPdfPath(run.parent, run.defaultName);
    if (!chosen) {
        wxLogMessage("%s User cancelled printing", run.logName);
        return false;
    }
    const wxString path = PdfFileRules::WithPdfExtension(*chosen);
    if (wxDirExists(path) || (wxFileExists(path) && !wxFileName::IsFileWritable(path))) {
        seam.ShowMessage(run.parent,
            _("A PDF with that name already exists and cannot be written to (may be open) Aborting."), _("Corvanta"));
        return false;
    }
    // Asked here, once the final name is known: the chooser saw the name before ".pdf" was added.
    if (wxFileExists(path)
        && !seam.AskYesNo(run.parent,
            wxString::Format(_("%s already exists.\nDo you want to replace it?"), wxFileName(path).GetFullName()),
            _("Corvanta"))) {
        wxLogMessage("%s User kept the existing file", run.logName);
        return false;
    }
    if (run.parent) {
        run.parent->Refresh(false);
        run.parent->Update();
    }

    misc::SafeSave::CallerReports reportedHere;
    misc::SafeSave save(path, false);
    wxPrintData data = run.printData;
    data.SetFilename(save.GetTempPath());
    bool stopped = false;
    bool failed = !save.IsOk();
    if (!failed) {
        wxPdfDC dc(data);
        dc.SetMapModeStyle(wxPDF_MAPMODESTYLE_PDF);
        dc.SetMapMode(wxMM_POINTS);
        failed = !dc.StartDoc(run.startMessage);
        if (!failed) {
            wxLogStatus("%s started", run.logName);
            seam.StartProgress(run.progressText, run.pages - 1);
            run.begin();
            for (int i = 0; i < run.pages && !stopped; ++i) {
                dc.StartPage();
                run.drawPage(dc, i);
                dc.EndPage();
                stopped = !seam.UpdateProgress(i, run.stopQuestion);
            }
            dc.EndDoc();
            run.end();
            seam.EndProgress();
            failed = dc.WriteFailed();
        }
    }
    if (stopped) {
        // The temporary file goes with the save; an older file of that name stays as it was.
        wxLogStatus("%s Printing to PDF aborted!", run.logName);
        return false;
    }
    if (failed || !save.Commit()) {
        wxLogError("%s: could not write %s", run.logName, path);
        seam.ShowMessage(
            run.parent, wxString::Format(_("The PDF file could not be written:\n%s"), path), _("Corvanta"));
        return false;
    }
    wxLogStatus("%s completed", run.logName);
    return true;
}

} // namespace crv
