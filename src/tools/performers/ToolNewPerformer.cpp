#include "tools/performers/ToolNewPerformer.h"

#include "tools/performers/ToolNPPanel.h"

ToolNewPerformer::ToolNewPerformer()
    : Tool(false)
{
}

ToolPanel* ToolNewPerformer::MakePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolNPPanel(mainFrame);
    panel->SetOwnerTool(this);
    return panel;
}
