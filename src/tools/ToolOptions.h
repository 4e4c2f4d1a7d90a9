#pragma once
// The options tool (id 860): four persistent user settings in the tool pane; no field input.

#include "tools/Tool.h"

class ToolOptions : public Tool {
public:
    static constexpr int kToolId = 860;

    ToolOptions()
        : Tool(false)
    {
    }
    ToolPanel* CreatePanel(wxWindow* mainFrame) override;

    // Makes the tool available to the tool switch.
    static void Register();
};
