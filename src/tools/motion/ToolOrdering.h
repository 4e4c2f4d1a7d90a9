#pragma once
// The selection ordering tool (809): shows the order in which the selected performers were selected (the order
// tools visit them in) and changes it from its panel. Order changes record no undo step.

#include "tools/framework/Tool.h"

class ToolOrdering : public Tool {
public:
    ToolOrdering();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
};
