// The count-event rows of the timeline pane: finding, selecting, dragging, dropping and deleting the flags the
// tallies hold, and drawing them.

#include "timeline/PanelTimeline.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Groups.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTallies.h"
#include "model/PerformanceEventTally.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineModel.h"
#include "undo/UAMoveCountEvent.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

#include <wx/dc.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <set>

PerformanceEventRect* PanelTimeline::FindEventRectAt(const wxPoint& point) const
{
    for (const auto& tally : m_tallies->GetTallies())
        for (const auto& rect : tally->GetRects())
            if (rect->rect.Contains(point))
                return rect.get();
    return nullptr;
}

bool PanelTimeline::IsEventSelected(const PerformanceEventRect* rect) const
{
    return rect && rect->IsSelected();
}

void PanelTimeline::SelectEvent(PerformanceEventRect* rect)
{
    if (rect)
        m_tallies->AddSelectedRect(rect);
}

void PanelTimeline::DeselectEvent(PerformanceEventRect* rect)
{
    if (rect)
        rect->SetSelected(false);
}

void PanelTimeline::ToggleEventSelection(PerformanceEventRect* rect)
{
    if (!rect)
        return;
    if (rect->IsSelected())
        m_tallies->RemoveSelectedRect(rect);
    else
        m_tallies->AddSelectedRect(rect);
}

std::vector<PerformanceEventRect*> PanelTimeline::SelectEventsInBand(const wxRect& band)
{
    std::vector<PerformanceEventRect*> inside;
    for (const auto& tally : m_tallies->GetTallies())
        for (const auto& rect : tally->GetRects())
            if (!rect->IsSelected() && band.Contains(rect->rect.GetTopLeft())) {
                rect->SetSelected(true);
                inside.push_back(rect.get());
            }
    return inside;
}

void PanelTimeline::AdoptSelectedEvent(PerformanceEventRect* rect)
{
    SelectEvent(rect);
}

void PanelTimeline::ClearSelectedEvents()
{
    m_tallies->ClearSelectedEvents();
}

void PanelTimeline::StartEventDrag(int x)
{
    crv::TimelineModel& model = GetModel();
    m_tallies->ClearDraggedEvents();
    model.dragMode = crv::TimelineModel::kDragCountEvents;
    model.dragCountIndex = model.FindClosestCountIndex(x);
    m_eventsDragged = false;
    m_tallies->StartDrag(model.dragCountIndex);
}

void PanelTimeline::MoveDraggedEvents(int x)
{
    const crv::TimelineModel& model = GetModel();
    const int index = model.FindClosestCountIndex(x);
    m_eventsDragged = m_eventsDragged || index != model.dragCountIndex;
    m_tallies->MoveDraggedCopies(index, model.GetCountPositions());
}

void PanelTimeline::prv_DropDraggedEvents()
{
    // A click on a flag selects it: with no count changed there is nothing to drop, and the rebuild a drop makes
    // would take the fresh selection away again.
    if (!m_eventsDragged) {
        m_tallies->ClearDraggedEvents();
        return;
    }
    m_eventsDragged = false;
    crv::TimelineModel& model = GetModel();
    const DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    const auto momentAt = [&model, &sets](int x, int& set, int& count) {
        if (model.GetCountPositions().empty() || model.GetSubsetPositions().empty())
            return false;
        int subset = 0;
        int inSubset = 0;
        model.FindClosestCountPos(x, set, subset, inSubset);
        count = sets.GetSetCountFromSubsetCount(set, subset, inSubset);
        return true;
    };
    const std::vector<PerformanceEventTallies::EventMove> moves = m_tallies->GetDropMoves(momentAt);
    std::set<int> touched;
    for (const auto& tally : m_tallies->GetTallies())
        for (const auto& copy : m_tallies->GetDraggedRects())
            if (copy->parent == tally.get())
                touched.insert(tally->set);
    // The whole drop is one undo step.
    if (std::unique_ptr<UndoAction> undo = UAMoveCountEvent::MoveAll(moves, touched))
        UndoSingleton::GetInstance().AddUndo(std::move(undo));
    m_tallies->ClearDraggedEvents();
    for (const int set : touched)
        m_tallies->CalculateTally(set, true);
    RefreshStrip(false);
}

void PanelTimeline::SelectMarkedPerformers()
{
    PerformerListSingleton::GetInstance().SelectMarkedPerformers();
}

void PanelTimeline::DeleteSelectedEvents()
{
    wxBusyCursor busy;
    auto undo = std::make_unique<UAMultipleUndos>();
    for (PerformanceEventRect* rect : m_tallies->GetSelectedRects()) {
        PerformanceEventTally* tally = rect->parent;
        Groups* groups = tally ? tally->GetGroups() : nullptr;
        Group* group = groups ? groups->GetGroupByName(rect->typeName) : nullptr;
        if (!group)
            continue;
        // The performers' events of every set the removal can reach are kept, so one undo puts back exactly
        // what was there (also the values the removal re-applied in later sets).
        auto kept = std::make_unique<UAMoveCountEvent>(tally->set, tally->set, *group);
        for (int i = 0; i < group->GetCount(); ++i) {
            const std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
            if (!performer) {
                wxLogError("Timeline::prv_DeleteSelectedEvents - performer doesn't exist at %i", i);
                continue;
            }
            performer->RemoveCountEvent(tally->set, tally->count, rect->typeCode);
        }
        undo->AddUndo(std::move(kept));
    }
    if (m_strip)
        m_strip->ClearBandSelection();
    ClearSelectedEvents();
    UndoSingleton::GetInstance().AddUndo(std::move(undo));
    if (m_strip)
        m_strip->SetRecalcPending(true);
    RecalculateAllTallies();
    GetModel().UpdateToCurrentPosition();
}

void PanelTimeline::RecalculateAllTallies()
{
    if (!m_strip || !m_strip->IsRecalcPending())
        return;
    m_strip->SetRecalcPending(false);
    m_tallies->RecalculateAll();
    RefreshStrip(false);
}

void PanelTimeline::DrawCountEvents(wxDC& dc)
{
    m_tallies->CalculatePositions(GetModel().GetCountPositions());
    const int selected = PerformerListSingleton::GetInstance().GetSelectionCount();
    dc.SetPen(*wxBLACK_PEN);
    for (const auto& tally : m_tallies->GetTallies())
        for (const auto& rect : tally->GetRects()) {
            const int members = tally->GetMemberCount(rect->typeName);
            if (members <= 0)
                continue;
            dc.SetBrush(wxBrush(TimelineDrawing::EventFlagColour(members, selected, rect->typeCode)));
            TimelineDrawing::DrawEventFlag(dc, rect->rect);
        }
    dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
    for (const PerformanceEventRect* rect : m_tallies->GetSelectedRects())
        TimelineDrawing::DrawEventFlag(dc, rect->rect);
    if (m_strip)
        for (const PerformanceEventRect* rect : m_strip->GetBandSelection())
            TimelineDrawing::DrawEventFlag(dc, rect->rect);
    dc.SetLogicalFunction(wxAND);
    for (const auto& copy : m_tallies->GetDraggedRects())
        TimelineDrawing::DrawEventFlag(dc, copy->rect);
    dc.SetLogicalFunction(wxCOPY);
}
