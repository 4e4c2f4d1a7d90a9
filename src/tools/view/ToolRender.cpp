#include "tools/view/ToolRender.h"

#include "tools/view/ToolRenderPanel.h"

ToolRender::ToolRender()
    : Tool(false)
{
}

ToolPanel* ToolRender::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolRenderPanel(mainFrame);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    Tool::UpdateToolDisplay();
    return panel;
}
