#pragma once
// The line form tool (811): a press in the field view makes a line whose second end the following drag pulls
// out; its panel edits the selected line's number of dots, interval, length, locks, orientation and order.

#include "tools/forms/ToolFormShape.h"

class ToolFormLine : public ToolFormShape {
public:
    ToolFormLine();

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    bool OnLeftDown(VECTOR3& point) override;
};
