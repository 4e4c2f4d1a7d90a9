#pragma once
// The uniform editor tool (850): while it is current the field view is a locked close-up preview of the performer
// model in the uniform being edited, drawn by the tool from its panel; the camera is given back when it goes.

#include "tools/framework/Tool.h"

class ToolUEPanel;

class ToolUniformEditor : public Tool {
public:
    ToolUniformEditor();
    ~ToolUniformEditor() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    // Draws the preview in draw mode only; picking finds nothing of it.
    void Draw(int renderMode) override;
    void UpdateToolDisplay() override;

    // The panel while it exists (null before CreatePanel and after it closed).
    ToolUEPanel* GetUniformPanel() const;
};
