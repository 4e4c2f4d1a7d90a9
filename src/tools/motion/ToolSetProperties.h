#pragma once
// The set properties tool (804): shows and edits the current set and subset (counts, tempo, rehearsal mark,
// halt, set or subset, focus, notes) through its panel; it takes no field clicks and draws nothing.

#include "tools/framework/Tool.h"

class ToolSetProperties : public Tool {
public:
    ToolSetProperties();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
};
