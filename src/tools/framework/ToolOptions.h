#pragma once
// The options tool: four persistent user settings in the tool pane; no field input.

#include "tools/framework/Tool.h"

class ToolOptions : public Tool {
public:
    ToolOptions()
        : Tool(false)
    {
    }
    ToolPanel* MakePanel(wxWindow* mainFrame) override;

    // Makes the tool available to the tool switch (it registers the framework's table of tools).
    static void Register();
};
