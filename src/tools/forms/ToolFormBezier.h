#pragma once
// The multi-curve form tool (810): while points are being set every left click in the field view adds a node to
// a new curve (the tool is busy then); finishing gives the curve its dots, and its panel edits the curve's dots,
// interval, locks, segments and order. The curve's nodes and control points are dragged through the form's own
// pick handling, not by the tool.

#include "tools/forms/ToolFormShape.h"

class FormBezier;
class ToolBezPanel;

class ToolFormBezier : public ToolFormShape {
public:
    ToolFormBezier();
    ~ToolFormBezier() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    // Adds a node at the (snapped) point while points are being set; the click is always consumed.
    bool OnLeftDown(VECTOR3& point) override;
    // Busy exactly while points are being set.
    bool IsBusy() override { return IsCreating(); }

    // Finishes a curve still being set, then begins a new one; it joins the drill at its first click.
    void StartNewForm() override;
    // Ends point setting: a curve of two nodes or more is finished and recorded as one undo step; a curve with
    // fewer nodes leaves the drill (only that curve) and the tool.
    void FinishSettingPoints();
    // Makes the form current. A curve still being set that it replaces leaves its subset; it had recorded nothing.
    void SetForm(const std::shared_ptr<Form>& form) override;
    // Records a panel edit for undo, except while points are set: a curve being set has no undo history yet, and
    // the step that records its creation when it is finished covers its edits.
    void CommitFormChange() override;
    // The panel's "Create New Form" button reads "Finish Setting Points", highlighted, while points are set.
    void SetFinishButton(bool settingPoints);

    // The current form as a curve (null when the tool holds none).
    FormBezier* GetCurve() const;
    // The panel while the tool has one (the tool pane closes it before the tool goes).
    ToolBezPanel* GetBezPanel() const;

private:
    // Takes a curve that was never finished out of the current subset.
    void prv_DiscardUnfinished(const std::shared_ptr<Form>& curve);
};
