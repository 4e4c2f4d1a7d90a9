#include "tools/equipment/ToolUniformEditor.h"

#include "foundation/Codes.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolUEPanel.h"

ToolUniformEditor::ToolUniformEditor()
    : Tool(false)
{
}

ToolUniformEditor::~ToolUniformEditor()
{
    EditorPreview::RestoreCamera();
}

ToolPanel* ToolUniformEditor::MakePanel(wxWindow* mainFrame)
{
    // The camera is saved before the panel dresses the preview, so closing gives back the view of before.
    EditorPreview::PushAndSetUpCamera();
    return new ToolUEPanel(mainFrame);
}

void ToolUniformEditor::OnPanelMade()
{
    ToolUEPanel* panel = GetUniformPanel();
    panel->SetTool(this);
    EditorPreview::RestoreCamera();
    panel->SetPreviewCamera();
}

void ToolUniformEditor::Draw(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    if (ToolUEPanel* panel = GetUniformPanel())
        panel->DrawPreview(renderMode);
}

void ToolUniformEditor::UpdateToolDisplay()
{
    if (ToolUEPanel* panel = GetUniformPanel())
        panel->UpdateToolDisplay();
}

ToolUEPanel* ToolUniformEditor::GetUniformPanel() const
{
    return static_cast<ToolUEPanel*>(GetPanel());
}
