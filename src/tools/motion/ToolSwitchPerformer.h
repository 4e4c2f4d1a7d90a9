#pragma once
// The switch performers tool (824): over a span of sets from the current subset to "Until:", every selected
// performer takes over the places, paths and count events of the performer a given number of places after it in
// the selection order. One press is one undo step; the tool stays open.

#include "tools/framework/Tool.h"

class ToolSwitchPerformer : public Tool {
public:
    ToolSwitchPerformer();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int) override { }
};
