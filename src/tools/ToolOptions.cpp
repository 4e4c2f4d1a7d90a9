#include "tools/ToolOptions.h"

#include "tools/ToolOpPanel.h"
#include "tools/ToolSingleton.h"

ToolPanel* ToolOptions::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolOpPanel(mainFrame, this);
    SetPanel(panel);
    return panel;
}

void ToolOptions::Register()
{
    ToolSingleton::RegisterTool(kToolId, [](bool) { return std::make_unique<ToolOptions>(); });
}
