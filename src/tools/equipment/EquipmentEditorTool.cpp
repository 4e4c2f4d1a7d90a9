#include "tools/equipment/EquipmentEditorTool.h"

#include "tools/equipment/EditorPreview.h"
#include "widgets/ToolPanel.h"

EquipmentEditorTool::EquipmentEditorTool()
    : Tool(false)
{
}

EquipmentEditorTool::~EquipmentEditorTool()
{
    EditorPreview::RestoreCamera();
}

ToolPanel* EquipmentEditorTool::AttachPanel(ToolPanel* panel)
{
    SetPanel(panel);
    panel->SetOwnerTool(this);
    EditorPreview::PushAndSetUpCamera();
    return panel;
}
