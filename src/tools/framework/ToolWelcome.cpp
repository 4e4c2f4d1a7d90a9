#include "tools/framework/ToolWelcome.h"

#include "tools/framework/ToolWPanel.h"

ToolWelcome::ToolWelcome()
    : Tool(false)
{
}

ToolPanel* ToolWelcome::MakePanel(wxWindow* mainFrame)
{
    return new ToolWPanel(mainFrame);
}
