#pragma once
// The performer editor (825): no field clicks, never busy; its pane edits the selected performers' identity and
// marker. The field view marks the performer the pane shows.

#include "tools/framework/Tool.h"

class ToolPerformerEditor : public Tool {
public:
    ToolPerformerEditor();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void Draw(int renderMode) override;
};
