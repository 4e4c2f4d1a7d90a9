#include "tools/view/ToolDisplayOptions.h"

#include "tools/view/ToolDOPanel.h"

ToolDisplayOptions::ToolDisplayOptions()
    : Tool(false)
{
}

ToolPanel* ToolDisplayOptions::MakePanel(wxWindow* mainFrame)
{
    return new ToolDOPanel(mainFrame);
}
