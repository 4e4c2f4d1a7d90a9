#include "tools/motion/ToolSetProperties.h"

#include "tools/motion/ToolSPPanel.h"

ToolSetProperties::ToolSetProperties()
    : Tool(false)
{
}

ToolPanel* ToolSetProperties::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolSPPanel(mainFrame);
    SetPanel(panel);
    return panel;
}
