#pragma once
// The drill pages for the toolkit's printing framework (printer and preview): page n is the n-th printed subset,
// drawn by the page view into a bitmap at most 4400 pixels wide and stretched onto the printer's page.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

class DrillPanel;
class DrillSetListSingleton;

class DrillPrintout : public wxPrintout {
public:
    static constexpr int kMaxDrawingWidth = 4400;

    explicit DrillPrintout(const wxString& title);
    ~DrillPrintout() override;

    void SetDrillPanel(DrillPanel* panel) { drillPanel = panel; }

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The page size halved (both sides) until it is at most 4400 pixels wide.
    static wxSize DrawingSize(wxSize pageSize);

private:
    wxFont font;
    DrillSetListSingleton* setList;
    DrillPanel* drillPanel = nullptr;
};
