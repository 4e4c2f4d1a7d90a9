#pragma once
// The resting tool (id 899): current whenever no other tool is open; it takes no field input and draws nothing.

#include "tools/framework/Tool.h"

class ToolWelcome : public Tool {
public:
    ToolWelcome();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
};
