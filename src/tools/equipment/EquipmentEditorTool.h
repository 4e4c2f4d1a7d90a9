#pragma once
// The part the drum-set, flag and uniform editor tools share: the field view's camera is borrowed for the preview
// from the moment the panel is made and given back (unlocked, its saved state restored) when the tool goes.

#include "tools/framework/Tool.h"

class EquipmentEditorTool : public Tool {
public:
    EquipmentEditorTool();
    ~EquipmentEditorTool() override;

protected:
    // Sets the camera up for the preview once the panel is the tool's.
    void OnPanelMade() override;
};
