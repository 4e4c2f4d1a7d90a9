#pragma once
// The canvas usage map (839): while open, the field view also draws the motion paths of every subset before the
// current one in one translucent colour, so the designer sees which parts of the canvas the show has used. It
// changes no drill data, takes no clicks and is never picked.

#include "tools/framework/Tool.h"

#include <utility>
#include <vector>

class ToolCanvasUsageMapping : public Tool {
public:
    ToolCanvasUsageMapping();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int renderMode) override;

    // The (set, subset) positions from set 1, subset 0 up to the current subset, which is left out; at most one
    // fewer than the drill has subsets.
    static std::vector<std::pair<int, int>> EarlierSubsets();
};
