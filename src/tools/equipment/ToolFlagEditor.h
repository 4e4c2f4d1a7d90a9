#pragma once
// The flag editor tool (851): while it is current the field view is a locked turntable preview of a guard spinning
// the edited flag with its colours and opacity, drawn by the tool from its panel's preview.

#include "tools/equipment/EquipmentEditorTool.h"

class ToolFEPanel;

class ToolFlagEditor : public EquipmentEditorTool {
public:
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    // Draws the preview in draw mode only; picking finds nothing of it.
    void Draw(int renderMode) override;

    // The panel while it exists (null before CreatePanel and after it closed).
    ToolFEPanel* GetFlagPanel() const;
};
