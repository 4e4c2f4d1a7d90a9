#include "tools/motion/ToolPaths.h"

#include "tools/motion/ToolPPanel.h"

ToolPaths::ToolPaths()
    : Tool(false)
{
}

ToolPanel* ToolPaths::MakePanel(wxWindow* mainFrame)
{
    m_panel = new ToolPPanel(mainFrame);
    return m_panel;
}

void ToolPaths::SetPerformer(const std::shared_ptr<Performer>& performer)
{
    if (m_panel)
        m_panel->SetPerformer(performer);
}

void ToolPaths::SetSetAndSubset(int set, int subset)
{
    if (!m_panel)
        return;
    m_panel->SetSetAndSubset(set, subset);
    m_panel->UpdateCurrentPath();
    m_panel->UpdateToolDisplay();
}
