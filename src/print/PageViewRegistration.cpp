#include "print/PageViewRegistration.h"

#include "frame/PanelMain.h"
#include "model/ViewsPort.h"
#include "print/DrillPanel.h"

namespace crv {

namespace {

DrillPanel* Page()
{
    return DrillPanel::GetInstance();
}

PanelMainPageView* CreatePageView(wxWindow* parent)
{
    auto* panel = new DrillPanel(parent);
    panel->Hide();
    return panel;
}

} // namespace

void RegisterPageView()
{
    PanelMain::SetPageViewFactory(&CreatePageView);
    ports::ViewsPort& views = ports::Views();
    WireToProvider(views.PageSetChanged, &Page, [](DrillPanel& page) { page.SetCurrentSet(-1); });
    WireToProvider(views.GetSkipHaltPages, &Page, [](DrillPanel& page) { return page.GetSkipHaltPages(); });
    WireToProvider(views.PositionTextBoxes, &Page, [](DrillPanel& page) { page.PositionTextBoxes(); });
    WireToProvider(views.FocusPageView, &Page, [](DrillPanel& page) { page.SetFocus(); });
    WireToProvider(views.GetPageViewWindow, &Page, [](DrillPanel& page) -> wxWindow* { return &page; });
    WireToProvider(views.RemovePanelGroup, &Page, [](DrillPanel& page) { page.RemovePanelGroup(); });
    // The page redraws through its own coalescing of bursts.
    WireToProvider(views.RedrawPage, &Page, [](DrillPanel& page) { page.DelayedWXDraw(); });
}

} // namespace crv
