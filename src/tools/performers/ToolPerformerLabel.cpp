#include "tools/performers/ToolPerformerLabel.h"

#include "field/Gui.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/performers/LabelRules.h"
#include "tools/performers/ToolPLPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

#include <GL/gl.h>
#include <wx/window.h>

namespace {

ToolPerformerLabel::PageViewHook& Hook()
{
    static ToolPerformerLabel::PageViewHook hook;
    return hook;
}

int CurrentSet(int& subset)
{
    return DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
}

} // namespace

void ToolPerformerLabel::SetPageViewHook(PageViewHook hook)
{
    Hook() = std::move(hook);
}

wxWindow* ToolPerformerLabel::GetDrillPanel()
{
    if (Hook())
        return Hook()();
    DrillFrame* frame = GetDrillFrame();
    return frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetDrillPanel() : nullptr;
}

ToolPerformerLabel::ToolPerformerLabel()
    : Tool(false)
{
}

ToolPerformerLabel::~ToolPerformerLabel() = default;

ToolPanel* ToolPerformerLabel::MakePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolPLPanel(mainFrame);
    panel->SetOwnerTool(this);
    return panel;
}

void ToolPerformerLabel::OnPanelMade()
{
    GetPanel()->UpdateToolDisplay();
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolPerformerLabel::Draw(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW || !m_dragged)
        return;
    const VECTOR3& at = m_dragged->GetCurrentPosition();
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    Gui::GetInstance()->DrawDiamondHighlight();
    glPopMatrix();
}

std::unique_ptr<PerformerGroup> ToolPerformerLabel::prv_DraggedGroup() const
{
    auto group = std::make_unique<PerformerGroup>();
    if (!m_dragged)
        return group;
    const PerformerGroup& selection = *PerformerListSingleton::GetInstance().GetSelectionGroup(true);
    if (!selection.Contains(m_dragged->GetName())) {
        group->Insert(m_dragged);
        return group;
    }
    for (const auto& performer : selection.GetPerformers())
        if (performer)
            group->Insert(performer);
    return group;
}

void ToolPerformerLabel::SetDraggedPerformer(const std::shared_ptr<Performer>& performer)
{
    m_dragged = performer;
    m_pendingUndo.reset();
    if (m_dragged) {
        int subset = 0;
        const int set = CurrentSet(subset);
        m_pendingUndo = crv::misc::RecordLabels(*prv_DraggedGroup(), set, subset);
    }
    UpdateToolDisplay();
}

void ToolPerformerLabel::OnMouseMotion(VECTOR3 point)
{
    if (!m_dragged)
        return;
    auto& list = PerformerListSingleton::GetInstance();
    const auto group = prv_DraggedGroup();
    if (!group->IsEmpty()) {
        int subset = 0;
        const int set = CurrentSet(subset);
        crv::misc::DragLabels(*group, list.dragAnchor, point, set, subset);
    }
    // The first motion makes the drag a change: its labels as they were at the press become its undo step.
    if (m_pendingUndo)
        UndoSingleton::GetInstance().AddUndo(std::move(m_pendingUndo));
    list.dragAnchor = point;
}

void ToolPerformerLabel::OnLeftUp(VECTOR3)
{
    m_dragged.reset();
    m_pendingUndo.reset();
}

void ToolPerformerLabel::ChangeLabelLength(float step)
{
    int subset = 0;
    const int set = CurrentSet(subset);
    PerformerGroup* selection = PerformerListSingleton::GetInstance().GetSelectionGroup();
    if (!selection)
        return;
    UndoSingleton::GetInstance().AddUndo(crv::misc::ChangeLabelLengths(*selection, step, set, subset));
    RepaintPageView();
}

void ToolPerformerLabel::RepaintPageView() const
{
    // Looked up at each use: the page view may be rebuilt while the tool is open.
    if (wxWindow* page = GetDrillPanel())
        page->Refresh();
}
