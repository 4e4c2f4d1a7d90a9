#pragma once
// Dot sheets: for each performer (or each selected one) a block of rows, one per printed subset of the range, with
// set, rehearsal mark, counts in and out, the position in words and the step size; laid out in one of four page
// formats and drawn on a printer, the print preview, a PDF page or the dot sheet tool's view.

#include "foundation/CountPosition.h"
#include "print/DotSheetBlock.h"

#include <wx/font.h>
#include <wx/print.h>

#include <memory>
#include <utility>
#include <vector>

class DrillFrame;
class DrillSetListSingleton;
class PerformerGroup;
class PerformerListSingleton;
class wxDC;

class PrintoutDotSheet : public wxPrintout {
public:
    PrintoutDotSheet(DrillFrame* frame, int fontSize, const wxString& title);
    ~PrintoutDotSheet() override;

    // Counts in the positions are ignored: a row is a whole subset.
    void SetRange(const CountPosition& begin, const CountPosition& end);
    void SetFontSize(int size) { fontSize = size; }
    int GetFontSize() const { return fontSize; }
    void CountPerformers(int& people, int& props) const;

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override { return page <= pageCount; }
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    // Page from 1; a width of 0 or less is the context's own width.
    void DrawDotSheet(wxDC& dc, int page, int width);

    int GetPageCount() const { return pageCount; }
    const std::vector<std::vector<DotSheetBlock>>& GetPages() const { return pages; }
    // The performers the sheets cover, in print order; the caller owns the group.
    std::unique_ptr<PerformerGroup> GetPerformerGroup() const;
    // The printed subsets of the range, in order, the last subsets of the drill's last set included.
    std::vector<std::pair<int, int>> GetRows() const;

    wxString prv_FitText(wxDC& dc, const wxString& text, int maxWidth) const;

private:
    int prv_GetRowsPerPage() const;
    void prv_SetFontHeight(int size, double scale, bool pdf);
    void prv_DrawCentredText(wxDC& dc, const wxString& text, int x, int y) const;
    void prv_DrawStepSize(wxDC& dc, const wxString& text, int x, int y);

    wxFont font;
    DrillFrame* frame;
    int pageCount = 1;
    int fontSize;
    bool useRange = false;
    CountPosition rangeBegin { 1, 0, 0 };
    CountPosition rangeEnd { 1, 0, 0 };
    std::vector<std::vector<DotSheetBlock>> pages;
    DrillSetListSingleton* setList;
    PerformerListSingleton* performerList;
};
