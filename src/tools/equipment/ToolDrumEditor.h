#pragma once
// The drum-set editor tool (852): while it is current the field view is a locked close-up preview of a musician
// carrying the edited drums, drawn by the tool from its panel's preview; the camera is given back when it goes.

#include "tools/Tool.h"

class ToolDEPanel;

class ToolDrumEditor : public Tool {
public:
    ToolDrumEditor();
    ~ToolDrumEditor() override;

    ToolPanel* CreatePanel(wxWindow* mainFrame) override;
    // Draws the preview in draw mode only; picking finds nothing of it.
    void Draw(int renderMode) override;

    // The panel while it exists (null before CreatePanel and after it closed).
    ToolDEPanel* GetDrumPanel() const;
};
