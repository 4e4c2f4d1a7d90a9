#include "tools/equipment/EquipmentEditorTool.h"

#include "tools/equipment/EditorPreview.h"

EquipmentEditorTool::EquipmentEditorTool()
    : Tool(false)
{
}

EquipmentEditorTool::~EquipmentEditorTool()
{
    EditorPreview::RestoreCamera();
}

void EquipmentEditorTool::OnPanelMade()
{
    EditorPreview::PushAndSetUpCamera();
}
