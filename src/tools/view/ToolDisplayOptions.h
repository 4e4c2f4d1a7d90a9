#pragma once
// The display options tool (861): shows and changes the user's display settings, the global switches and, for the
// 2D and the 3D view apart, what the view draws. It changes no drill data.

#include "tools/framework/Tool.h"

class ToolDisplayOptions : public Tool {
public:
    ToolDisplayOptions();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
};
