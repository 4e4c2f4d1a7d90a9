// The frame's print commands: File > Print, Print Preview, Print to PDF and Preview Dot Sheets. The print layer
// supplies their bodies; without it the commands only log.

#include "frame/DrillFrame.h"

#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"

#include <wx/log.h>

namespace {

DrillFrame::PrintCommands& Commands()
{
    static DrillFrame::PrintCommands commands;
    return commands;
}

} // namespace

void DrillFrame::SetPrintCommands(PrintCommands commands)
{
    Commands() = std::move(commands);
}

void DrillFrame::OnPrint(wxCommandEvent&)
{
    if (Commands().print)
        Commands().print(*this);
    else
        wxLogError("DrillFrame::OnPrint: printing is not available");
}

void DrillFrame::OnPrintPreview(wxCommandEvent&)
{
    if (Commands().preview)
        Commands().preview(*this);
    else
        wxLogError("DrillFrame::OnPrintPreview: printing is not available");
}

void DrillFrame::OnPrintToPdf(wxCommandEvent&)
{
    wxLogStatus("DrillFrame::OnPrintToPdf");
    PrintToPdf(0, DrillSetListSingleton::GetInstance().GetPageCount());
}

void DrillFrame::OnPreviewDotSheets(wxCommandEvent&)
{
    // Through the last set's later subsets: they are rows of the sheets like any other.
    const auto& sets = DrillSetListSingleton::GetInstance();
    const int set = sets.GetSetCount();
    const DrillSet* last = sets.GetDrillSetAt(set);
    const int subset = last ? last->GetNumberOfSubsets() - 1 : 0;
    PreviewDotSheets(
        CountPosition(1, 0, 0), CountPosition(set, sets.GetSetCountFromSubsetCount(set, subset, 0), subset));
}

void DrillFrame::PreviewDotSheets(const CountPosition& begin, const CountPosition& end)
{
    if (Commands().previewDotSheets)
        Commands().previewDotSheets(*this, begin, end);
    else
        wxLogError("DrillFrame::PreviewDotSheets: printing is not available");
}

bool DrillFrame::PrintToPdf(int firstPage, int endPage)
{
    if (Commands().printToPdf)
        return Commands().printToPdf(*this, firstPage, endPage);
    wxLogError("DrillFrame::PrintToPdf: printing is not available");
    return false;
}
