#include "tools/motion/ToolRotatePath.h"

#include "field/Gui.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/MORotate.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/RotatePathRules.h"
#include "tools/motion/ToolRPPanel.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UAReturnToMoment.h"
#include "undo/UndoModelOps.h"
#include "undo/UndoSingleton.h"

#include <GL/gl.h>
#include <wx/window.h>

namespace {

constexpr int kDrawMode = 7168;

PerformerGroup OneMember(const std::shared_ptr<Performer>& performer)
{
    PerformerGroup group;
    group.Insert(performer);
    return group;
}

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolRotatePath::ToolRotatePath()
    : Tool(false)
    , m_handle(0.0)
{
}

ToolRotatePath::~ToolRotatePath()
{
    m_previews.clear();
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(true);
    if (m_pending) {
        m_pending->HandleUndo();
        m_pending.reset();
        PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
    }
    prv_EnableTimeline(true);
}

ToolPanel* ToolRotatePath::MakePanel(wxWindow* mainFrame)
{
    m_frame = mainFrame;
    DrillSetListSingleton::GetInstance().SetCurrentCountInSubset(0);
    prv_EnableTimeline(false);
    return new ToolRPPanel(mainFrame, this);
}

void ToolRotatePath::OnPanelMade()
{
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(false);
}

void ToolRotatePath::prv_EnableTimeline(bool enable)
{
    if (!m_frame)
        return;
    if (wxWindow* timeline = m_frame->FindWindow("PanelTimeline"))
        timeline->Enable(enable);
}

void ToolRotatePath::prv_Refresh()
{
    Tool::UpdateToolDisplay();
}

void ToolRotatePath::BeginRotation(const PerformerGroup& group)
{
    if (group.IsEmpty())
        return;
    auto& sets = DrillSetListSingleton::GetInstance();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    const int c = sets.GetCurrentCount();
    // A second start takes the first one back whole, so it records and previews the drill as it was.
    if (m_pending) {
        m_pending->HandleUndo();
        m_pending.reset();
    }
    m_previews.clear();
    m_handle.SetAngle(0.0);
    m_group = std::make_unique<PerformerGroup>();
    m_group->InsertGroup(group);

    m_pending = std::make_unique<UAMultipleUndos>();
    // The path changes take the drill to the subset before; the step leaves it where the rotation was made.
    m_pending->AddUndo(std::make_unique<UAReturnToMoment>(s, c));
    PerformerGroup unchanged;
    std::vector<VECTOR3> starts;
    for (int i = 0; i < m_group->GetCount(); ++i) {
        auto p = m_group->GetPerformerAt(i);
        if (!p)
            continue;
        const PerformerGroup one = OneMember(p);
        if (p->HasSubset(s, u)) {
            unchanged.Insert(p);
        } else {
            m_pending->AddUndo(std::make_unique<UARemoveFromSubset>(s, u, one, false));
            p->InsertSubset(s, u, c);
        }
        int previousSet = s, previousSubset = u;
        p->GetPreviousSubset(s, u, previousSet, previousSubset);
        m_pending->AddUndo(std::make_unique<UAChangePath>(previousSet, previousSubset, one));
        starts.push_back(p->GetPreviousSubsetStartPosition(s, u));
    }
    m_pending->AddUndo(std::make_unique<UAMovePerformer>(s, u, unchanged));
    m_pending->AddUndo(std::make_unique<UAReturnToMoment>(s, c));

    for (int i = 0; i < m_group->GetCount(); ++i)
        m_previews.push_back(std::make_shared<MORotate>());
    const VECTOR3 centre = crv::misc::RotationCentre(starts);
    m_handle.SetCenter(VECTOR2(centre.x, centre.y));
    ApplyRotation(0.0);
    prv_Refresh();
}

void ToolRotatePath::ApplyRotation(double degrees)
{
    if (!m_group || m_group->IsEmpty())
        return;
    auto& sets = DrillSetListSingleton::GetInstance();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    const int c = sets.GetCurrentCount();
    const VECTOR3 centre(m_handle.GetCenter().x, m_handle.GetCenter().y, 0.0f);
    for (size_t i = 0; i < m_previews.size(); ++i) {
        auto p = m_group->GetPerformerAt(static_cast<int>(i));
        if (!p)
            continue;
        const VECTOR3 start = p->GetPreviousSubsetStartPosition(s, u);
        MORotate& arc = *m_previews[i];
        arc.SetAngle(static_cast<float>(degrees));
        arc.SetCenters(centre, centre);
        arc.SetStartPoint(start);
        VECTOR3 end;
        arc.GetPointAt(end, 1.0f);
        p->SetPosition(end, s, u);
        p->UpdatePosition(s, c);
    }
}

void ToolRotatePath::SetRotationAngle(double degrees)
{
    m_handle.SetAngle(degrees);
    ApplyRotation(degrees);
    prv_Refresh();
    Redraw();
}

void ToolRotatePath::OnMouseMotion(VECTOR3 point)
{
    const std::vector<unsigned>& names = GetPickedNames();
    if (names.empty())
        return;
    const int picked = static_cast<int>(names.back());
    if (picked != WidgetRotate::NAME_CENTER && picked != WidgetRotate::NAME_HANDLE)
        return;
    if (picked == WidgetRotate::NAME_CENTER)
        point = Gui::GetInstance()->SnapToGrid(point);
    m_handle.Drag(point, picked, nullptr);
    ApplyRotation(m_handle.GetAngle());
    prv_Refresh();
}

void ToolRotatePath::PerformRotation()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    if ((s <= 1 && u == 0) || !m_group)
        return;
    auto& performers = PerformerListSingleton::GetInstance();
    performers.RemoveGroupFromForms(*m_group, s, u);
    for (int i = 0; i < m_group->GetCount() && !m_previews.empty(); ++i) {
        std::shared_ptr<MORotate> arc = m_previews.front();
        m_previews.erase(m_previews.begin());
        auto p = m_group->GetPerformerAt(i);
        if (!p)
            continue;
        arc->SetMovingCentre(true);
        int previousSet = s, previousSubset = u;
        p->GetPreviousSubset(s, u, previousSet, previousSubset);
        if (MotionControl* motion = crv::misc::MotionOf(*p, previousSet))
            motion->SetMOForSubset(arc, previousSubset);
        p->UpdatePosition(s, sets.GetCurrentCount());
    }
    if (m_pending)
        UndoSingleton::GetInstance().AddUndo(std::move(m_pending));
    performers.UpdateSelectionWidgets(true, true);
    Redraw();
    ToolSingleton::Instance()->QueueSetTool(crv::code::DEFAULT_TOOL);
}

void ToolRotatePath::Draw(int renderMode)
{
    glPushName(crv::code::ROTATE_PATH_TOOL);
    if (renderMode == kDrawMode)
        for (const auto& arc : m_previews)
            arc->Draw(renderMode, false);
    m_handle.Draw(renderMode, true);
    glPopName();
}
