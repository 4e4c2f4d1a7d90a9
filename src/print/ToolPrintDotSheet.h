#pragma once
// The dot sheet tool (842): while it is open the page view shows dot-sheet pages instead of the drill page, and
// its panel sets how the sheets look and prints, saves or previews them for the timeline's range.

#include "tools/framework/Tool.h"

class DrillPanel;

class ToolPrintDotSheet : public Tool {
public:
    explicit ToolPrintDotSheet(DrillPanel* pageView);
    ~ToolPrintDotSheet() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;

private:
    DrillPanel* pageView;
};
