#include "tools/motion/ToolSetProperties.h"

#include "tools/motion/ToolSPPanel.h"

ToolSetProperties::ToolSetProperties()
    : Tool(false)
{
}

ToolPanel* ToolSetProperties::MakePanel(wxWindow* mainFrame)
{
    return new ToolSPPanel(mainFrame);
}
