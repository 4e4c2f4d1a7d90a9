#pragma once
// The camera tool (806): places the field view's camera at the fixed viewpoints and the five stored ones, stores
// the current place as a user viewpoint, and switches the follow camera. It changes no drill data.

#include "tools/framework/Tool.h"

class ToolCamera : public Tool {
public:
    ToolCamera();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void UpdateToolDisplay() override;
};
