#include "tools/performers/ToolPerformanceDetail.h"

#include "foundation/Codes.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/CEAngleUpperBody.h"
#include "timeline/TimelineModel.h"
#include "tools/performers/CountSpread.h"
#include "tools/performers/PerformanceDetailRules.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolPDPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

#include <GL/gl.h>

namespace {

Group* Selection()
{
    return PerformerListSingleton::GetInstance().GetSelectionGroup(false);
}

} // namespace

ToolPerformanceDetail::ToolPerformanceDetail()
    : Tool(false)
    , m_rotate(0.0)
{
    PlaceRotateHandle(true);
    auto& sets = DrillSetListSingleton::GetInstance();
    const CountPosition now = sets.GetCurrentCountPosition();
    CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    range.SetSubsetsMerged(false);
    range.SetStart(now);
    range.SetEnd(now);
    range.SetLocked(false);
    sets.UpdateTimeline();
}

ToolPerformanceDetail::~ToolPerformanceDetail()
{
    // An unfinished drag is not recorded.
    m_pendingUndo.reset();
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(true);
    CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    range.SetSubsetsMerged(true);
    range.SetLocked(true);
}

ToolPanel* ToolPerformanceDetail::MakePanel(wxWindow* parent)
{
    return new ToolPDPanel(parent);
}

void ToolPerformanceDetail::OnPanelMade()
{
    GetPanel()->UpdateToolDisplay();
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(false);
    GetPanel()->UpdateToolDisplay();
}

ToolPDPanel* ToolPerformanceDetail::prv_Panel() const
{
    return dynamic_cast<ToolPDPanel*>(GetPanel());
}

void ToolPerformanceDetail::PlaceRotateHandle(bool reset)
{
    VECTOR2 centre(0.0f, 0.0f);
    if (Group* selection = Selection())
        if (auto first = selection->GetPerformerAt(0))
            centre = VECTOR2(first->GetCurrentPosition());
    m_rotate.SetCenter(centre);
    if (reset)
        m_rotate.SetAngle(0.0);
}

void ToolPerformanceDetail::Draw(int renderMode)
{
    if (PerformerListSingleton::GetInstance().IsPlaying() || !Selection())
        return;
    glPushName(crv::code::PERFORMANCE_DETAIL_TOOL);
    m_rotate.Draw(renderMode, true);
    glPopName();
}

bool ToolPerformanceDetail::OnLeftDown(VECTOR3&)
{
    if (Selection())
        m_pendingUndo = std::make_unique<UAMultipleUndos>();
    return true;
}

void ToolPerformanceDetail::OnMouseMotion(VECTOR3 point)
{
    // A point on the centre gives no direction: the handle and the events stay as the last motion left them.
    if (VECTOR2(point) == m_rotate.GetCenter())
        return;
    // The last motion's events are taken back first, so that the step this motion records restores the drill as
    // it was before the drag, not as the motion before left it.
    if (m_pendingUndo)
        m_pendingUndo->HandleUndo();
    m_pendingUndo = std::make_unique<UAMultipleUndos>();
    m_rotate.Drag(point, WidgetRotate::NAME_HANDLE);
    const auto angle = static_cast<float>(m_rotate.GetAngle());
    if (Group* selection = Selection()) {
        const CountSpread spread(*selection);
        CEAngleUpperBody event(angle, FacingType::none, 0.0f);
        crv::pd::SpreadCountEvent(*selection, spread, event, *m_pendingUndo);
        DrillSetListSingleton::GetInstance().UpdateTimeline();
        PerformerListSingleton::GetInstance().UpdateModelAnimations(-1);
    }
    if (ToolPDPanel* panel = prv_Panel())
        panel->UpdateToolDisplay();
}

void ToolPerformanceDetail::OnLeftUp(VECTOR3)
{
    if (m_pendingUndo && m_pendingUndo->GetCount() > 0)
        UndoSingleton::GetInstance().AddUndo(std::move(m_pendingUndo));
    m_pendingUndo.reset();
}
