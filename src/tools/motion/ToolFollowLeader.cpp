#include "tools/motion/ToolFollowLeader.h"

#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/FollowLeaderRules.h"
#include "tools/motion/ToolFTLPanel.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UAReturnToMoment.h"
#include "undo/UndoSingleton.h"

#include <GL/gl.h>
#include <wx/log.h>
#include <wx/window.h>

namespace {

constexpr int kDrawMode = 7168;

// The members of the group whose performers still exist, in the group's order.
std::vector<std::shared_ptr<Performer>> ExistingMembers(const PerformerGroup& group)
{
    std::vector<std::shared_ptr<Performer>> members;
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto performer = group.GetPerformerAt(i))
            members.push_back(performer);
    return members;
}

PerformerGroup OneMember(const std::shared_ptr<Performer>& performer)
{
    PerformerGroup group;
    group.Insert(performer);
    return group;
}

} // namespace

ToolFollowLeader::ToolFollowLeader()
    : ToolForm(false)
{
}

ToolFollowLeader::~ToolFollowLeader()
{
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(true);
    m_route.reset();
    if (m_record) {
        m_record->HandleUndo();
        m_record.reset();
        PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
    }
    prv_EnableTimeline(true);
}

ToolPanel* ToolFollowLeader::MakePanel(wxWindow* mainFrame)
{
    m_frame = mainFrame;
    DrillSetListSingleton::GetInstance().SetCurrentCountInSubset(0);
    // The route is the only thing to drag while the tool is open.
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(false);
    prv_EnableTimeline(false);
    auto* panel = new ToolFTLPanel(mainFrame);
    panel->SetOwnerTool(this);
    return panel;
}

void ToolFollowLeader::OnPanelMade()
{
    GetPanel()->UpdateToolDisplay();
}

void ToolFollowLeader::prv_EnableTimeline(bool enable)
{
    if (!m_frame)
        return;
    if (wxWindow* timeline = m_frame->FindWindow("PanelTimeline"))
        timeline->Enable(enable);
}

void ToolFollowLeader::CreateNewPath(const PerformerGroup& group)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    m_route.reset();
    m_group = std::make_unique<PerformerGroup>();
    m_group->InsertGroup(group);
    StartCreating();
    if (m_record) {
        m_record->HandleUndo();
        m_record.reset();
    }
    m_set = set;
    m_subset = subset;
    m_record = std::make_unique<UAMultipleUndos>();
    // The path changes take the drill to the subset before; the step leaves it where the tool was opened.
    m_record->AddUndo(std::make_unique<UAReturnToMoment>(set, count));
    PerformerGroup kept;
    for (const auto& performer : ExistingMembers(*m_group)) {
        const PerformerGroup one = OneMember(performer);
        if (!performer->HasSubset(set, subset)) {
            m_record->AddUndo(std::make_unique<UARemoveFromSubset>(set, subset, one, false));
            performer->InsertSubset(set, subset, count);
        } else {
            kept.Insert(performer);
        }
        int previousSet = set, previousSubset = subset;
        performer->GetPreviousSubset(set, subset, previousSet, previousSubset);
        m_record->AddUndo(std::make_unique<UAChangePath>(previousSet, previousSubset, one));
    }
    m_record->AddUndo(std::make_unique<UAMovePerformer>(set, subset, kept));
    m_record->AddUndo(std::make_unique<UAReturnToMoment>(set, count));

    VECTOR3 start;
    if (!prv_LeaderStart(start))
        wxLogError("ASSERT! ToolFollowLeader::CreateNewPath-End performer does not exist");
    m_route = std::make_unique<Bezier>(false);
    m_route->AddNode(start, -1);
    m_route->SetAutoControlPoints(true);
    Tool::UpdateToolDisplay();
}

bool ToolFollowLeader::prv_LeaderStart(VECTOR3& start) const
{
    if (!m_group)
        return false;
    const auto members = ExistingMembers(*m_group);
    if (members.empty())
        return false;
    start = members.back()->GetPreviousSubsetStartPosition(m_set, m_subset);
    return true;
}

void ToolFollowLeader::SetPathToPerformers()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    if (set < 1 || (set == 1 && subset == 0) || !m_group || !m_route || m_route->GetNumberOfNodes() < 2)
        return;
    const auto members = ExistingMembers(*m_group);
    if (members.empty()) {
        wxLogError("ASSERT! ToolFollowLeader::SetPathToPerformers: First performer does not exist");
        return;
    }
    std::vector<VECTOR3> starts;
    for (const auto& performer : members)
        starts.push_back(performer->GetPreviousSubsetStartPosition(set, subset));
    // A performer without the moment (no data for the set) is placed by nobody; writing its dot would add a set.
    const auto paths = crv::misc::FollowLeaderPaths(starts, *m_route);
    for (size_t k = 0; k < members.size() && k < paths.size(); ++k) {
        Performer& performer = *members[k];
        if (!performer.HasSubset(set, subset))
            continue;
        int previousSet = set, previousSubset = subset;
        performer.GetPreviousSubset(set, subset, previousSet, previousSubset);
        const Bezier& path = *paths[k];
        const VECTOR3 end = *path.GetNodePosition(path.GetNumberOfNodes() - 1);
        performer.SetPathForSubset(previousSet, previousSubset, path);
        performer.SetPosition(starts[k], previousSet, previousSubset);
        performer.SetPosition(end, set, subset);
        performer.UpdatePosition(set, count);
    }
    PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
}

void ToolFollowLeader::FinishSettingPoints()
{
    StopCreating();
    if (m_route)
        m_route->SetStateEdit();
    Tool::UpdateToolDisplay();
    SetPathToPerformers();
    prv_Redraw();
}

void ToolFollowLeader::AcceptPath()
{
    SetPathToPerformers();
    if (m_record)
        UndoSingleton::GetInstance().AddUndo(std::move(m_record));
    prv_Redraw();
    ToolSingleton::Instance()->QueueSetTool(crv::code::DEFAULT_TOOL);
}

void ToolFollowLeader::ReverseStartPosition()
{
    if (!m_group)
        return;
    m_group->Reverse();
    VECTOR3 start;
    if (m_route && m_route->GetNumberOfNodes() > 0 && prv_LeaderStart(start))
        m_route->MoveNode(start.x, start.y, 0, true);
    Tool::UpdateToolDisplay();
    if (m_route && m_route->GetNumberOfNodes() > 1)
        SetPathToPerformers();
    prv_Redraw();
}

bool ToolFollowLeader::OnLeftDown(VECTOR3& point)
{
    if (!m_route)
        return true;
    m_route->AddNode(Gui::GetInstance()->SnapToGrid(point), -1);
    m_route->SetSegmentTypeAfter(Bezier::kSegmentCurve, m_route->GetNumberOfNodes() - 2);
    m_route->Recalculate();
    SetPathToPerformers();
    prv_Redraw();
    Tool::UpdateToolDisplay();
    return true;
}

void ToolFollowLeader::OnMouseMotion(VECTOR3 point)
{
    const std::vector<unsigned>& names = GetPickedNames();
    if (!m_route || names.empty() || (names.size() >= 2 && names[0] == 0 && names[1] == 0))
        return;
    const std::vector<int> handle(names.begin(), names.end());
    m_route->MoveHandle(static_cast<int>(handle.size()), handle.data(), Gui::GetInstance()->SnapToGrid(point), true);
    SetPathToPerformers();
    Tool::UpdateToolDisplay();
}

void ToolFollowLeader::SetSelection(int count, const unsigned* names)
{
    Tool::SetSelection(count, names);
    if (!m_route)
        return;
    const std::vector<int> handle(GetPickedNames().begin(), GetPickedNames().end());
    m_route->HandlePick(
        static_cast<int>(handle.size()), handle.data(), PerformerListSingleton::GetInstance().dragPoint);
}

void ToolFollowLeader::Draw(int renderMode)
{
    if (!m_group || !m_route)
        return;
    if (renderMode == kDrawMode) {
        const auto members = ExistingMembers(*m_group);
        if (!members.empty()) {
            const VECTOR3& at = members.back()->GetCurrentPosition();
            glPushMatrix();
            glTranslatef(at.x, at.y, at.z);
            glColor3f(1.0f, 1.0f, 1.0f);
            Gui::GetInstance()->DrawDiamondHighlight();
            glPopMatrix();
        }
    }
    glPushName(crv::code::FOLLOW_LEADER_TOOL);
    glPushName(0);
    const BezierRenderer& renderer = Gui::GetInstance()->GetBezierRenderer();
    renderer.DrawNodes(*m_route, renderMode, true);
    renderer.DrawControlPoints(*m_route, true, renderMode);
    glPopName();
    glPopName();
}

void ToolFollowLeader::prv_Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}
