#include "tools/motion/ToolRevert.h"

#include "tools/motion/ToolRPanel.h"

ToolRevert::ToolRevert()
    : Tool(false)
{
}

ToolPanel* ToolRevert::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolRPanel(mainFrame);
    panel->SetOwnerTool(this);
    SetPanel(panel);
    UpdateToolDisplay();
    return panel;
}
