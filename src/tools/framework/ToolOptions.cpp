#include "tools/framework/ToolOptions.h"

#include "tools/framework/FrameworkTools.h"
#include "tools/framework/ToolOpPanel.h"

ToolPanel* ToolOptions::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolOpPanel(mainFrame, this);
    SetPanel(panel);
    return panel;
}

void ToolOptions::Register()
{
    crv::RegisterFrameworkTools();
}
