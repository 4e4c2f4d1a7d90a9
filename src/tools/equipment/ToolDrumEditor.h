#pragma once
// The drum-set editor tool (852): while it is current the field view is a locked close-up preview of a musician
// carrying the edited drums, drawn by the tool from its panel's preview.

#include "tools/equipment/EquipmentEditorTool.h"

class ToolDEPanel;

class ToolDrumEditor : public EquipmentEditorTool {
public:
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    // Draws the preview in draw mode only; picking finds nothing of it.
    void Draw(int renderMode) override;

    // The panel while it exists (null before CreatePanel and after it closed).
    ToolDEPanel* GetDrumPanel() const;
};
