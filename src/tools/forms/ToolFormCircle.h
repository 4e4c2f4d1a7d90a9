#pragma once
// The circle form tool (812): a press in the field view makes a circle about the press point whose rim the
// following drag pulls out; its panel edits the selected circle's dots, interval, radius, sides, locks,
// orientation and order.

#include "tools/forms/ToolFormShape.h"

class ToolFormCircle : public ToolFormShape {
public:
    ToolFormCircle();

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    bool OnLeftDown(VECTOR3& point) override;
};
