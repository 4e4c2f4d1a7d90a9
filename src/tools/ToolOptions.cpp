#include "tools/ToolOptions.h"

#include "tools/FrameworkTools.h"
#include "tools/ToolOpPanel.h"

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
