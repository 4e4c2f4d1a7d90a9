#include "tools/motion/ToolRevert.h"

#include "tools/motion/ToolRPanel.h"

ToolRevert::ToolRevert()
    : Tool(false)
{
}

ToolPanel* ToolRevert::MakePanel(wxWindow* mainFrame)
{
    return new ToolRPanel(mainFrame);
}

void ToolRevert::OnPanelMade()
{
    UpdateToolDisplay();
}
