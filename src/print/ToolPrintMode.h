#pragma once
// The print layout's own tool (700): no mouse input of its own (the page view and the other print tools take the
// page's clicks); it opens the timeline's multi-range for the pages to print and shows the print mode panel.

#include "foundation/CountPosition.h"
#include "tools/framework/Tool.h"

class ToolPrintMode : public Tool {
public:
    // asDefault: made as the print layout's default tool, which keeps the range the user had; chosen by id, the
    // range becomes the whole drill.
    explicit ToolPrintMode(bool asDefault);
    ~ToolPrintMode() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int) override { }
    bool OnLeftDown(VECTOR3&) override { return true; }
    void OnMouseMotion(VECTOR3) override { }
    void OnLeftUp(VECTOR3) override { }
    void UpdateToolDisplay() override;

    // The start of the last subset of the last set.
    static CountPosition LastSubsetOfDrill();
};
