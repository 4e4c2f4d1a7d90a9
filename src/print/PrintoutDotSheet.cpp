#include "print/PrintoutDotSheet.h"

#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "files/ProductionSegment.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "platform/pdf/wxPdfDC.h"
#include "print/DotSheetColumns.h"
#include "print/DotSheetLayout.h"

#include <wx/datetime.h>
#include <wx/log.h>

namespace {

const wxColour kGrey(110, 110, 110);

bool AtOrAfter(int set, int subset, const CountPosition& end)
{
    return set > end.GetSet() || (set == end.GetSet() && subset >= end.GetSubset());
}

} // namespace

PrintoutDotSheet::PrintoutDotSheet(DrillFrame* mainFrame, int size, const wxString& title)
    : wxPrintout(title)
    , frame(mainFrame)
    , fontSize(size)
    , setList(&DrillSetListSingleton::GetInstance())
    , performerList(&PerformerListSingleton::GetInstance())
{
    Corvanta* app = Corvanta::GetRunning();
    if (app && app->IsChineseLocale())
        font = wxFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "STSongStd-Light-Acro");
    else
        font = wxFont(wxSize(0, 11), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

PrintoutDotSheet::~PrintoutDotSheet() = default;

void PrintoutDotSheet::SetRange(const CountPosition& begin, const CountPosition& end)
{
    rangeBegin = CountPosition(begin.GetSet(), 0, begin.GetSubset());
    rangeEnd = CountPosition(end.GetSet(), 0, end.GetSubset());
    useRange = true;
}

std::unique_ptr<PerformerGroup> PrintoutDotSheet::GetPerformerGroup() const
{
    if (GlobalSettings::GetInstance()->GetDotSheetSelectedOnly() != 0)
        if (PerformerGroup* selection = performerList->GetSelectionGroup(); selection && !selection->IsEmpty()) {
            auto copy = std::make_unique<PerformerGroup>(std::string(), true);
            for (const auto& performer : selection->GetPerformers())
                copy->Insert(performer);
            return copy;
        }
    return performerList->GetPerformersInSubset(1, 0);
}

void PrintoutDotSheet::CountPerformers(int& people, int& props) const
{
    people = 0;
    props = 0;
    const std::unique_ptr<PerformerGroup> group = GetPerformerGroup();
    for (int i = 0; group && i < group->GetCount(); ++i)
        if (const auto performer = group->GetPerformerAt(i))
            ++(performer->IsProp() ? props : people);
}

std::vector<std::pair<int, int>> PrintoutDotSheet::GetRows() const
{
    std::vector<std::pair<int, int>> rows;
    const int sets = setList->GetSetCount();
    if (sets < 1)
        return rows;
    CountPosition end = rangeEnd;
    int set = useRange ? rangeBegin.GetSet() : 1;
    int subset = useRange ? rangeBegin.GetSubset() : 0;
    if (!useRange) {
        end = CountPosition(sets, 0, 1 << 20);
    }
    if (!setList->IsValidSubset(set, subset))
        return rows;
    rows.emplace_back(set, subset);
    while (!AtOrAfter(set, subset, end)) {
        int nextSet = set;
        int nextSubset = subset;
        if (!setList->GetNextPrintedSubset(set, subset, nextSet, nextSubset)
            || (nextSet > end.GetSet() || (nextSet == end.GetSet() && nextSubset > end.GetSubset())))
            break;
        set = nextSet;
        subset = nextSubset;
        rows.emplace_back(set, subset);
    }
    return rows;
}

int PrintoutDotSheet::prv_GetRowsPerPage() const
{
    return crv::DotSheetLayout::LinesPerPage(fontSize);
}

void PrintoutDotSheet::prv_SetFontHeight(int size, double scale, bool pdf)
{
    font.SetPixelSize(wxSize(0, static_cast<int>((pdf ? size + 5 : size) * scale)));
}

bool PrintoutDotSheet::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void PrintoutDotSheet::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    prv_SetFontHeight(fontSize, 1.0, false);
    const std::unique_ptr<PerformerGroup> group = GetPerformerGroup();
    const std::vector<std::pair<int, int>> rows = GetRows();
    const int performers = group ? group->GetCount() : 0;
    const auto layout = crv::DotSheetLayout::Paginate(GlobalSettings::GetInstance()->GetDotSheetFormat(),
        prv_GetRowsPerPage(), performers, static_cast<int>(rows.size()));
    pages.clear();
    for (const auto& laid : layout) {
        std::vector<DotSheetBlock> page;
        for (const auto& block : laid) {
            const auto performer = group->GetPerformerAt(block.performer);
            if (!performer) {
                wxLogWarning("PrintoutDotSheet::GetPageInfo performer at %i doesn't exist", block.performer);
                continue;
            }
            if (rows.empty())
                continue;
            const auto& first = rows[block.firstRow];
            const auto& last = rows[block.lastRow];
            DotSheetBlock sheet(CountPosition(first.first, 0, first.second), CountPosition(last.first, 0, last.second));
            sheet.SetPerformerName(performer->GetName());
            page.push_back(sheet);
        }
        pages.push_back(page);
    }
    if (rows.empty() || performers == 0)
        pages.clear();
    pageCount = pages.empty() ? 1 : static_cast<int>(pages.size());
    *minPage = 1;
    *selPageFrom = 1;
    *maxPage = pageCount;
    *selPageTo = pageCount;
}

bool PrintoutDotSheet::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc) {
        wxLogError("PrintoutDotSheet::OnPrintPage: Cannot Create dc.");
        return false;
    }
    DrawDotSheet(*dc, page, 0);
    return true;
}

wxString PrintoutDotSheet::prv_FitText(wxDC& dc, const wxString& text, int maxWidth) const
{
    return crv::DotSheetLayout::FitText(text, maxWidth, [&dc](const wxString& t) { return dc.GetTextExtent(t).x; });
}

void PrintoutDotSheet::prv_DrawCentredText(wxDC& dc, const wxString& text, int x, int y) const
{
    dc.DrawText(text, x - dc.GetTextExtent(text).x / 2, y);
}

void PrintoutDotSheet::prv_DrawStepSize(wxDC& dc, const wxString& text, int x, int y)
{
    if (!GlobalSettings::GetInstance()->GetDotSheetExpressiveStepSize()) {
        prv_DrawCentredText(dc, text, x, y);
        return;
    }
    const int kind = crv::DotSheetLayout::StepSizeClass(text);
    wxFont shown = font;
    const int height = font.GetPixelSize().y;
    if (kind > 0) {
        shown.SetWeight(wxFONTWEIGHT_LIGHT);
        shown.SetPixelSize(wxSize(0, static_cast<int>(0.85 * height)));
    } else if (kind < 0) {
        shown.SetWeight(wxFONTWEIGHT_BOLD);
        shown.SetPixelSize(wxSize(0, static_cast<int>(1.15 * height)));
    }
    dc.SetFont(shown);
    prv_DrawCentredText(dc, text, x, y);
    dc.SetFont(font);
}

void PrintoutDotSheet::DrawDotSheet(wxDC& dc, int page, int width)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    // Our PDF context places and sizes text as every other context does, so the PDF is drawn like the others.
    prv_SetFontHeight(fontSize, 1.0, false);
    dc.SetFont(font);
    dc.SetTextBackground(wxColour(0, 0, 0, 0));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    const int h = fontSize;
    const int u = h + 6;
    const int lines = prv_GetRowsPerPage();

    wxPoint marginTL(10, 10);
    wxPoint marginBR(10, 10);
    wxSize paper = settings->GetPrintData().GetPaperSize();
    if (frame && frame->GetPageSetupData()) {
        marginTL = frame->GetPageSetupData()->GetMarginTopLeft();
        marginBR = frame->GetPageSetupData()->GetMarginBottomRight();
        const wxSize setup = frame->GetPageSetupData()->GetPaperSize();
        if (setup.x > 0 && setup.y > 0)
            paper = setup;
    }
    if (paper.x <= 0)
        paper.x = 216;
    int deviceW = 0;
    int deviceH = 0;
    dc.GetSize(&deviceW, &deviceH);
    const int b = width > 0 ? width : deviceW;
    const double c = static_cast<double>(b) / paper.x;
    dc.SetDeviceOrigin(static_cast<int>(marginTL.x * c), static_cast<int>(marginTL.y * c));
    const double usable = deviceH - (marginTL.y + marginBR.y) * c;
    const double s = usable / (u * lines);
    if (s <= 0.0)
        return;
    dc.SetUserScale(s, s);
    const double pageW = (b - (marginTL.x + marginBR.x) * c) / s;
    const double pageH = usable / s;

    if (pages.empty()) {
        prv_SetFontHeight(fontSize * 2, 1.0, false);
        dc.SetFont(font);
        prv_DrawCentredText(dc, _("No dots to display"), static_cast<int>(pageW / 2), static_cast<int>(pageH / 2));
        prv_SetFontHeight(fontSize, 1.0, false);
        return;
    }
    if (page < 1 || page > static_cast<int>(pages.size()))
        return;

    const int format = settings->GetDotSheetFormat();
    const bool sideBySide = format == crv::DotSheetLayout::HALVES || format == crv::DotSheetLayout::QUARTERS;
    const bool shortNames = settings->GetDotSheetShortGridNames() || sideBySide;
    const bool showRM = settings->GetDotSheetRehearsalMark();
    const bool showStep = settings->GetDotSheetStepSize();
    const bool allBlack = settings->GetDotSheetAllBlack();
    const double colW = sideBySide ? pageW / 2 : pageW;
    dc.SetBrush(wxBrush(wxColour(220, 220, 220)));
    dc.SetPen(*wxTRANSPARENT_PEN);

    DotSheetColumns columns;
    columns.AddColumn("margin", 1);
    columns.AddColumn("Set", 5);
    if (showRM)
        columns.AddColumn("RM", 16);
    columns.AddColumn("CtsIn", showRM ? 10 : 16);
    columns.AddColumn("Side", 25);
    columns.AddColumn("Depth", 21);
    columns.AddColumn("CtsOut", 10);
    if (showStep)
        columns.AddColumn("Stepsize", 15);
    columns.AddColumn("end", 1);
    columns.ComputeTotal();
    const auto at
        = [&](const char* key, bool centre) { return static_cast<int>(columns.GetColumnX(key, centre) * colW); };
    const int xSet = at("Set", false);
    const int xRM = at("RM", false);
    const int xIn = at("CtsIn", true);
    const int xSide = at("Side", false);
    const int xDepth = at("Depth", false);
    const int xOut = at("CtsOut", true);
    const int xStep = at("Stepsize", true);
    const int xMessage = (at("Side", true) + at("Depth", true)) / 2;
    const int rmWidth = static_cast<int>(columns.GetColumnWidth("RM") / columns.GetTotal() * colW);

    wxString sideHeader = _("Left-Right");
    wxString depthHeader = _("Front-Back");
    if (settings->GetDotSheetQuilletNext()) {
        sideHeader = shortNames ? settings->shortStageLeft + "-" + settings->shortStageRight
                                : settings->stageLeft + "-" + settings->stageRight;
        depthHeader = shortNames ? settings->shortFrontHash + "-" + settings->shortBackHash
                                 : settings->frontHash + "-" + settings->backHash;
    }
    const ProductionSegment* segment = frame ? frame->GetShow().GetSegment(-1) : nullptr;
    const wxString title = segment ? segment->GetTitle() : wxString();
    const wxString date = _("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d");
    const int sets = setList->GetSetCount();
    Gui* gui = Gui::GetInstance();

    int y = 0;
    int quarter = 0;
    for (const DotSheetBlock& block : pages[page - 1]) {
        const int x0 = (quarter == 1 || quarter == 3) ? static_cast<int>(pageW / 2 + 2.5) : -2;
        const auto performer = performerList->GetPerformerByName(block.GetPerformerName());
        if (!performer)
            continue;
        font.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(font);
        const wxString tag = wxString::FromUTF8(performer->GetTag());
        const wxString label = settings->GetDotSheetRealNames()
            ? _("Name: ") + performer->GetPersonName() + _("  Label: ") + tag
            : _("Label: ") + tag;
        dc.DrawText(label, x0, y);
        dc.DrawText(title, x0 + static_cast<int>(colW) - dc.GetTextExtent(title).x, y);
        y += u;
        dc.DrawText(date, x0, y);
        const wxString product = _("Corvanta");
        dc.DrawText(product, x0 + static_cast<int>(colW) - dc.GetTextExtent(product).x, y);
        y += u;
        dc.DrawText(_("Set"), x0 + xSet, y);
        if (showRM)
            dc.DrawText(_("RM"), x0 + xRM, y);
        prv_DrawCentredText(dc, _("Cts In"), x0 + xIn, y);
        dc.DrawText(sideHeader, x0 + xSide, y);
        dc.DrawText(depthHeader, x0 + xDepth, y);
        prv_DrawCentredText(dc, _("Cts Out"), x0 + xOut, y);
        if (showStep)
            prv_DrawCentredText(dc, _("Stepsize"), x0 + xStep, y);
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        dc.SetFont(font);

        int row = 0;
        int set = block.GetStart().GetSet();
        int subset = block.GetStart().GetSubset();
        bool hasPrevious = false;
        VECTOR3 previous;
        for (;;) {
            if (setList->IsValidSubset(set, subset)) {
                ++row;
                y += u;
                if (row % 2 == 1)
                    dc.DrawRectangle(x0, y - 3, static_cast<int>(colW), u);
                dc.DrawText(setList->GetSetLabel(set, subset), x0 + xSet, y);
                const int count = setList->GetSetCountFromSubsetCount(set, subset, 0);
                if (performer->HasSubset(set, subset)) {
                    const VECTOR3 position = performer->GetPositionAtCount(set, count);
                    wxString depth;
                    const wxString side = gui ? gui->GetHumanReadablePosition(position, depth, shortNames) : wxString();
                    const bool same = hasPrevious && position.x == previous.x && position.y == previous.y;
                    if (same && !allBlack)
                        dc.SetTextForeground(kGrey);
                    dc.DrawText(side, x0 + xSide, y);
                    dc.DrawText(depth, x0 + xDepth, y);
                    dc.SetTextForeground(*wxBLACK);
                    previous = position;
                    hasPrevious = true;
                } else {
                    if (!allBlack)
                        dc.SetTextForeground(kGrey);
                    prv_DrawCentredText(dc, _("You don't stop on this subset"), x0 + xMessage, y);
                    dc.SetTextForeground(*wxBLACK);
                }
                if (showRM && setList->HasRehearsalMark(set, subset))
                    dc.DrawText(prv_FitText(dc, setList->GetRehearsalMarkText(set, subset), rmWidth), x0 + xRM, y);
                if (set != 1 || subset != 0)
                    prv_DrawCentredText(dc, wxString::Format("%i", setList->GetCountsIn(set, subset)), x0 + xIn, y);
                if (set < sets) {
                    prv_DrawCentredText(dc, wxString::Format("%i", setList->GetCountsOut(set, subset)), x0 + xOut, y);
                    if (showStep)
                        prv_DrawStepSize(dc,
                            PerformerListSingleton::GetStepSizeText(performer->GetStepSize(set, subset)), x0 + xStep,
                            y);
                }
            } else {
                wxLogWarning("Performer: %s Subset (%i, %i) is not in range!", wxString::FromUTF8(performer->GetTag()),
                    set, subset);
            }
            if (AtOrAfter(set, subset, block.GetEnd()))
                break;
            int nextSet = set;
            int nextSubset = subset;
            // The drill's end stops a block too: its last set's later subsets are rows like any other.
            if (!setList->GetNextPrintedSubset(set, subset, nextSet, nextSubset))
                break;
            set = nextSet;
            subset = nextSubset;
        }
        y += 2 * u;
        if (format == crv::DotSheetLayout::HALVES)
            quarter = (quarter + 1) % 2;
        else if (format == crv::DotSheetLayout::QUARTERS)
            quarter = (quarter + 1) % 4;
        if (sideBySide && quarter == 1)
            y = 0;
        else if (sideBySide && (quarter == 2 || quarter == 3))
            y = static_cast<int>(pageH / 2);
    }
}
