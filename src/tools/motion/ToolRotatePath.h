#pragma once
// The rotate path tool (831): turns the selected performers' move into the current subset into one common
// rotation about a centre. Each member's arc starts at its previous position; its dot in the current subset
// follows the end of the arc live while the designer turns the handle or the panel's spin. "Perform Rotation"
// makes the arcs the members' paths as one undo step; leaving the tool any other way takes every preview change
// back. The tool is busy while open, so field clicks do not change the selection and the timeline is disabled.

#include "forms/WidgetRotate.h"
#include "tools/framework/SelectionTaker.h"
#include "tools/framework/Tool.h"

#include <memory>
#include <vector>

class MORotate;
class PerformerGroup;
class ToolRPPanel;
class UAMultipleUndos;
class wxWindow;

class ToolRotatePath : public Tool, public SelectionTaker {
public:
    ToolRotatePath();
    ~ToolRotatePath() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int renderMode) override;
    void OnMouseMotion(VECTOR3 point) override;
    bool IsBusy() override { return true; }

    // Starts the rotation of the group's members (copied, in order) at angle 0. Called again, it first takes back
    // what the earlier rotation changed, so there is always one preview path per member.
    void BeginRotation(const PerformerGroup& group);
    void TakeSelection(const PerformerGroup& selection) override { BeginRotation(selection); }
    void ApplyRotation(double degrees);
    void SetRotationAngle(double degrees);
    // Gives the arcs to the members, records the whole rotation as one undo step and closes the tool.
    void PerformRotation();

    const WidgetRotate& GetHandle() const { return m_handle; }
    WidgetRotate& GetHandle() { return m_handle; }
    const std::vector<std::shared_ptr<MORotate>>& GetPreviews() const { return m_previews; }
    bool HasPendingAction() const { return m_pending != nullptr; }
    const PerformerGroup* GetGroup() const { return m_group.get(); }

private:
    void prv_EnableTimeline(bool enable);
    void prv_Refresh();

    std::vector<std::shared_ptr<MORotate>> m_previews;
    WidgetRotate m_handle;
    std::unique_ptr<PerformerGroup> m_group;
    std::unique_ptr<UAMultipleUndos> m_pending;
    wxWindow* m_frame = nullptr;
};
