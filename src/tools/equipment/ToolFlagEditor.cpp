#include "tools/equipment/ToolFlagEditor.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolFEPanel.h"

ToolPanel* ToolFlagEditor::MakePanel(wxWindow* mainFrame)
{
    return new ToolFEPanel(mainFrame, this);
}

void ToolFlagEditor::Draw(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    if (ToolFEPanel* panel = GetFlagPanel())
        panel->DrawPreview(renderMode);
}

ToolFEPanel* ToolFlagEditor::GetFlagPanel() const
{
    return static_cast<ToolFEPanel*>(GetPanel());
}
