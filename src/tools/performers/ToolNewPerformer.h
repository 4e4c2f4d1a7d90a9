#pragma once
// The new-performers tool (311): no overlay and no field clicks; its pane adds performers of one equipment item,
// or of an ensemble file, as bull-pen rows.

#include "tools/framework/Tool.h"

class ToolNewPerformer : public Tool {
public:
    ToolNewPerformer();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
};
