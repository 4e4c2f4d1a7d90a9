#pragma once
// The page arrow tool (841): a press on the page starts a two-node arrow whose end follows the drag; a node grabbed
// by the page view follows the pointer; "Delete" removes the arrow held. Each change is undone by restoring the
// page's subset as it was.

#include "print/PageTools.h"
#include "tools/framework/Tool.h"

#include <memory>

class Bezier;
class DrillPanel;
class DrillSetListSingleton;

class ToolPrintArrow : public Tool, public crv::PageArrowTool {
public:
    explicit ToolPrintArrow(DrillPanel* pageView);
    ~ToolPrintArrow() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnMouseMotion(VECTOR3 point) override;

    // crv::PageArrowTool.
    bool IsCreating() const override { return creating; }
    bool IsDraggingNode() const override { return draggingNode; }
    void StartArrow(const wxPoint& pixel, const VECTOR3& field) override;
    void SelectArrow(const std::shared_ptr<Bezier>& selected, int node) override;
    void OnMouseUp(const wxPoint& pixel, const VECTOR3& field) override;

    bool HasArrow() const { return arrow != nullptr; }
    const std::shared_ptr<Bezier>& GetArrow() const { return arrow; }
    void SetCreating() { creating = true; }
    // Removes the held arrow from the current page; false (and no undo step) when it is not there.
    bool DeleteArrow();

private:
    DrillSetListSingleton* setList;
    DrillPanel* pageView;
    std::shared_ptr<Bezier> arrow;
    int selectedNode = -1;
    bool creating = true;
    bool draggingNode = false;
};
