#pragma once
// The follow-the-leader tool (830): the selected performers stand in a line, the designer clicks the route of its
// head (the last selected performer) and every performer gets a path into the current subset that walks the
// line's own course and then the route, all as long as the route, so the line keeps its spacing. Each change of
// the route is applied at once; the whole move is one undo step on acceptance, and closing the tool without
// accepting takes every change back. The tool is busy the whole time it is open, so the drill stays put.

#include "tools/forms/ToolForm.h"
#include "tools/framework/SelectionTaker.h"

#include <memory>

class Bezier;
class PerformerGroup;
class UAMultipleUndos;
class wxWindow;

class ToolFollowLeader : public ToolForm, public SelectionTaker {
public:
    ToolFollowLeader();
    ~ToolFollowLeader() override;

    // Moves the drill to count 0 of the current subset and holds the timeline pane still while the tool is open.
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int renderMode) override;
    // Appends a snapped route point; only called while route points are clicked.
    bool OnLeftDown(VECTOR3& point) override;
    // Drags a picked node or control point of the route; the first node (the leader's start) stays.
    void OnMouseMotion(VECTOR3 point) override;
    void SetSelection(int count, const unsigned* names) override;
    bool IsBusy() override { return true; }

    // Starts a new route for the members of the group (copied; its order is the line, tail first), taking back
    // whatever an earlier unaccepted route had changed.
    void CreateNewPath(const PerformerGroup& group);
    void TakeSelection(const PerformerGroup& selection) override { CreateNewPath(selection); }
    // Gives every existing member its path for the current route; nothing before the route has a second node.
    void SetPathToPerformers();
    void UpdatePaths() { SetPathToPerformers(); }
    void FinishSettingPoints();
    // Applies the paths a last time, records the whole move as one undo step and closes the tool.
    void AcceptPath();
    // The other end of the line leads: the route's first node moves to its start.
    void ReverseStartPosition();

    bool HasGroup() const { return m_group != nullptr; }
    const PerformerGroup* GetGroup() const { return m_group.get(); }
    Bezier* GetRoute() const { return m_route.get(); }

private:
    // The start position of the last existing member, the leader; false when no member exists.
    bool prv_LeaderStart(VECTOR3& start) const;
    void prv_Redraw();
    void prv_EnableTimeline(bool enable);

    std::unique_ptr<Bezier> m_route;
    std::unique_ptr<PerformerGroup> m_group;
    // The drill as it was before the tool changed it; given to the undo list on acceptance.
    std::unique_ptr<UAMultipleUndos> m_record;
    wxWindow* m_frame = nullptr;
    int m_set = 0;
    int m_subset = 0;
};
