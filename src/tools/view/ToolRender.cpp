#include "tools/view/ToolRender.h"

#include "tools/view/ToolRenderPanel.h"

ToolRender::ToolRender()
    : Tool(false)
{
}

ToolPanel* ToolRender::MakePanel(wxWindow* mainFrame)
{
    return new ToolRenderPanel(mainFrame);
}

void ToolRender::OnPanelMade()
{
    Tool::UpdateToolDisplay();
}
