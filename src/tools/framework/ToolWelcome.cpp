#include "tools/framework/ToolWelcome.h"

#include "tools/framework/ToolWPanel.h"

ToolWelcome::ToolWelcome()
    : Tool(false)
{
}

ToolPanel* ToolWelcome::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolWPanel(mainFrame);
    SetPanel(panel);
    return panel;
}
