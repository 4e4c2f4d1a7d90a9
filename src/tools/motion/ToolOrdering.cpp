#include "tools/motion/ToolOrdering.h"

#include "tools/motion/ToolOPanel.h"

ToolOrdering::ToolOrdering()
    : Tool(false)
{
}

ToolPanel* ToolOrdering::MakePanel(wxWindow* mainFrame)
{
    return new ToolOPanel(mainFrame);
}
