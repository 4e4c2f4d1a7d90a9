#pragma once
// The revert tool (822): gives the selected performers, at the current set and subset, their positions at a
// target subset, skipping over or stepping through the subsets between; one press is one undo step and closes
// the tool.

#include "tools/framework/Tool.h"

class ToolRevert : public Tool {
public:
    ToolRevert();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
};
