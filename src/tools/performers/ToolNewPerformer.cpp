#include "tools/performers/ToolNewPerformer.h"

#include "tools/performers/ToolNPPanel.h"

ToolNewPerformer::ToolNewPerformer()
    : Tool(false)
{
}

ToolPanel* ToolNewPerformer::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolNPPanel(mainFrame);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    return panel;
}
