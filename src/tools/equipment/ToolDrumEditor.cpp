#include "tools/equipment/ToolDrumEditor.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolDEPanel.h"

ToolPanel* ToolDrumEditor::MakePanel(wxWindow* mainFrame)
{
    return new ToolDEPanel(mainFrame, this);
}

void ToolDrumEditor::Draw(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    if (ToolDEPanel* panel = GetDrumPanel())
        panel->DrawPreview(renderMode);
}

ToolDEPanel* ToolDrumEditor::GetDrumPanel() const
{
    return static_cast<ToolDEPanel*>(GetPanel());
}
