#include "tools/performers/ToolShowManager.h"

#include "tools/performers/ToolSMPanel.h"

ToolShowManager::ToolShowManager()
    : Tool(false)
{
}

ToolShowManager::~ToolShowManager() = default;

ToolPanel* ToolShowManager::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolSMPanel(mainFrame, this);
    SetPanel(panel);
    return panel;
}
