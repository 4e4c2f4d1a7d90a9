#include "print/ToolPrintDotSheet.h"

#include "model/DrillSetListSingleton.h"
#include "print/ToolPDSPanel.h"
#include "timeline/TimelineModel.h"

ToolPrintDotSheet::ToolPrintDotSheet(DrillPanel* page)
    : Tool(false)
    , pageView(page)
{
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(false);
    DrillSetListSingleton::GetInstance().UpdateTimeline();
}

ToolPrintDotSheet::~ToolPrintDotSheet()
{
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(true);
}

ToolPanel* ToolPrintDotSheet::MakePanel(wxWindow* mainFrame)
{
    return new ToolPDSPanel(mainFrame);
}

void ToolPrintDotSheet::OnPanelMade()
{
    Tool::UpdateToolDisplay();
}
