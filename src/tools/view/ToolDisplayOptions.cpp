#include "tools/view/ToolDisplayOptions.h"

#include "tools/view/ToolDOPanel.h"

ToolDisplayOptions::ToolDisplayOptions()
    : Tool(false)
{
}

ToolPanel* ToolDisplayOptions::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolDOPanel(mainFrame);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    return panel;
}
