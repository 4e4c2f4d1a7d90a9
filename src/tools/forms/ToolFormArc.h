#pragma once
// The arc form tool (814): a press in the field view makes an arc, the drag that follows pulls its end out (the
// tool owns that drag) and the release finishes it; its panel edits the selected arc's dots, interval, sides,
// locks, orientation and order, and asks the main frame to convert it to a line.

#include "tools/forms/ToolFormShape.h"

class ToolFormArc : public ToolFormShape {
public:
    ToolFormArc();

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    bool OnLeftDown(VECTOR3& point) override;
    void OnMouseMotion(VECTOR3 point) override;
    void OnLeftUp(VECTOR3 point) override;
};
