#include "tools/motion/ToolOrdering.h"

#include "tools/motion/ToolOPanel.h"

ToolOrdering::ToolOrdering()
    : Tool(false)
{
}

ToolPanel* ToolOrdering::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolOPanel(mainFrame);
    panel->SetOwnerTool(this);
    SetPanel(panel);
    return panel;
}
