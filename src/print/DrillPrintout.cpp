#include "print/DrillPrintout.h"

#include "model/DrillSetListSingleton.h"
#include "print/DrillMoment.h"
#include "print/DrillPanel.h"

#include <wx/dcmemory.h>
#include <wx/log.h>

DrillPrintout::DrillPrintout(const wxString& title)
    : wxPrintout(title)
    , font(1500, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString)
    , setList(&DrillSetListSingleton::GetInstance())
{
}

DrillPrintout::~DrillPrintout() = default;

bool DrillPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool DrillPrintout::HasPage(int page)
{
    return page >= 1 && page <= setList->GetPageCount();
}

void DrillPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    const int pages = setList->GetPageCount();
    *minPage = 1;
    *maxPage = pages;
    *selPageFrom = 1;
    *selPageTo = pages;
}

wxSize DrillPrintout::DrawingSize(wxSize pageSize)
{
    while (pageSize.x > kMaxDrawingWidth) {
        pageSize.x /= 2;
        pageSize.y /= 2;
    }
    return pageSize;
}

bool DrillPrintout::OnPrintPage(int page)
{
    wxDC* target = GetDC();
    if (!target || !drillPanel)
        return false;
    int set = 1;
    int subset = 0;
    setList->GetSetAndSubsetFromPage(page - 1, set, subset);
    const wxRect paper = GetLogicalPaperRect();
    wxLogDebug("DrillPrintout::OnPrintPage: pageSize (%d, %d)", paper.width, paper.height);
    const wxSize size = DrawingSize(paper.GetSize());
    if (size.x <= 0 || size.y <= 0)
        return false;
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetMapMode(wxMM_TEXT);
    dc.Clear();
    {
        // The page's subset is the drill's moment only while it is drawn: the user keeps the one they were at.
        crv::DrillMoment keep;
        setList->SetCurrentSubsetAndCount(set, subset, 0);
        drillPanel->SetPrinting(true);
        drillPanel->DrawDrillPage(dc);
        drillPanel->SetPrinting(false);
    }
    int w = 0;
    int h = 0;
    target->GetSize(&w, &h);
    target->StretchBlit(0, 0, w, h, &dc, 0, 0, size.x, size.y, wxCOPY, false);
    return true;
}
