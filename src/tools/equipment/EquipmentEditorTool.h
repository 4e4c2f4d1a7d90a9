#pragma once
// The part the drum-set, flag and uniform editor tools share: the field view's camera is borrowed for the preview
// from the moment the panel is attached and given back (unlocked, its saved state restored) when the tool goes.

#include "tools/framework/Tool.h"

class EquipmentEditorTool : public Tool {
public:
    EquipmentEditorTool();
    ~EquipmentEditorTool() override;

protected:
    // Keeps the new panel as the tool's, then sets the camera up for the preview; returns the panel.
    ToolPanel* AttachPanel(ToolPanel* panel);
};
