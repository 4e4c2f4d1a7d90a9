#pragma once
// The render tool (99): collects the settings of a render of the drill to video. Choosing a frame size or a
// viewpoint acts on the field view at once; nothing is captured or written yet.

#include "tools/framework/Tool.h"

class ToolRender : public Tool {
public:
    ToolRender();
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
};
