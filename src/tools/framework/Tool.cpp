#include "tools/framework/Tool.h"

#include "foundation/DebugBuffer.h"
#include "widgets/ToolPanel.h"

Tool::Tool(bool takesFieldClicks)
    : m_takesFieldClicks(takesFieldClicks)
{
}

ToolPanel* Tool::CreatePanel(wxWindow* mainFrame)
{
    ToolPanel* panel = MakePanel(mainFrame);
    SetPanel(panel);
    if (!panel)
        return nullptr;
    panel->ToolPanel::SetOwnerTool(this);
    OnPanelMade();
    return panel;
}

// The panel is a child window of the main frame and destroys itself when closed; the tool only refers to it.
Tool::~Tool() = default;

bool Tool::CanRedo()
{
    return m_panel && m_panel->CanRedo();
}
bool Tool::CanUndo()
{
    return m_panel && m_panel->CanUndo();
}
bool Tool::HasLocalUndo()
{
    return m_panel && m_panel->HasLocalUndo();
}
bool Tool::Undo()
{
    return m_panel && m_panel->Undo();
}
bool Tool::Redo()
{
    return m_panel && m_panel->Redo();
}

void Tool::UpdateToolDisplay()
{
    if (m_panel)
        m_panel->UpdateToolDisplay();
}

void Tool::SetSelection(int count, const unsigned* names)
{
    m_pickedNames.clear();
    for (int i = 0; i < count && names; ++i)
        m_pickedNames.push_back(names[i]);
}

bool Tool::ClosePanel()
{
    if (!m_panel)
        return true;
    if (!m_panel->Close(false)) {
        GetDebugBuffer().Append("NOT closed properly\n");
        return false;
    }
    GetDebugBuffer().Append("Closed properly\n");
    m_panel = nullptr;
    return true;
}
