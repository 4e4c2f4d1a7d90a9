#pragma once
// The welcome tool's panel: the tool panels' faded background with the drop shadow at the top, and nothing else,
// so the left dock column looks the same whether a tool is open or not.

#include "widgets/ToolPanel.h"

class ToolWPanel : public ToolPanel {
public:
    explicit ToolWPanel(wxWindow* parent);
};
