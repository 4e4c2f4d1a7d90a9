#include "tools/view/ToolCamera.h"

#include "tools/view/ToolCPanel.h"

ToolCamera::ToolCamera()
    : Tool(false)
{
}

ToolPanel* ToolCamera::MakePanel(wxWindow* mainFrame)
{
    return new ToolCPanel(mainFrame);
}

void ToolCamera::UpdateToolDisplay()
{
    if (ToolPanel* panel = GetPanel())
        panel->UpdateToolDisplay();
}
