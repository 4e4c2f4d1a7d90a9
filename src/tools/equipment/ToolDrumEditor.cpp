#include "tools/equipment/ToolDrumEditor.h"

#include "foundation/Codes.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolDEPanel.h"

ToolDrumEditor::ToolDrumEditor()
    : Tool(false)
{
}

ToolDrumEditor::~ToolDrumEditor()
{
    EditorPreview::RestoreCamera();
}

ToolPanel* ToolDrumEditor::CreatePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolDEPanel(mainFrame, this);
    SetPanel(panel);
    panel->SetOwnerTool(this);
    EditorPreview::PushAndSetUpCamera();
    return panel;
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
