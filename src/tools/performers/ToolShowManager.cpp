#include "tools/performers/ToolShowManager.h"

#include "tools/performers/ToolSMPanel.h"

ToolShowManager::ToolShowManager()
    : Tool(false)
{
}

ToolShowManager::~ToolShowManager() = default;

ToolPanel* ToolShowManager::MakePanel(wxWindow* mainFrame)
{
    return new ToolSMPanel(mainFrame, this);
}
