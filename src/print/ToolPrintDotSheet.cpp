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

ToolPanel* ToolPrintDotSheet::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolPDSPanel(mainFrame);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    Tool::UpdateToolDisplay();
    return panel;
}
