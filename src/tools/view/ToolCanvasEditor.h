#pragma once
// The canvas editor tool (805): its panel shapes the canvas; while it is open the field view shows the canvas alone
// (view 703), and closing it leaves the 2D view.

#include "tools/framework/Tool.h"

class ToolCanvasEditor : public Tool {
public:
    ToolCanvasEditor();
    ~ToolCanvasEditor() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
};
