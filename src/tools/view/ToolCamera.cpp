#include "tools/view/ToolCamera.h"

#include "tools/view/ToolCPanel.h"

ToolCamera::ToolCamera()
    : Tool(false)
{
}

ToolPanel* ToolCamera::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolCPanel(mainFrame);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    return panel;
}

void ToolCamera::UpdateToolDisplay()
{
    if (ToolPanel* panel = GetPanel())
        panel->UpdateToolDisplay();
}
