#include "tools/motion/ToolSwitchPerformer.h"

#include "tools/motion/ToolSwPPanel.h"

ToolSwitchPerformer::ToolSwitchPerformer()
    : Tool(false)
{
}

ToolPanel* ToolSwitchPerformer::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolSwPPanel(mainFrame);
    panel->SetOwnerTool(this);
    SetPanel(panel);
    UpdateToolDisplay();
    return panel;
}
