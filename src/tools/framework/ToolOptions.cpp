#include "tools/framework/ToolOptions.h"

#include "tools/framework/FrameworkTools.h"
#include "tools/framework/ToolOpPanel.h"

ToolPanel* ToolOptions::MakePanel(wxWindow* mainFrame)
{
    return new ToolOpPanel(mainFrame, this);
}

void ToolOptions::Register()
{
    crv::RegisterFrameworkTools();
}
