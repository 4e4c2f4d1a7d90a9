#include "tools/motion/ToolSwitchPerformer.h"

#include "tools/motion/ToolSwPPanel.h"

ToolSwitchPerformer::ToolSwitchPerformer()
    : Tool(false)
{
}

ToolPanel* ToolSwitchPerformer::MakePanel(wxWindow* mainFrame)
{
    return new ToolSwPPanel(mainFrame);
}

void ToolSwitchPerformer::OnPanelMade()
{
    UpdateToolDisplay();
}
