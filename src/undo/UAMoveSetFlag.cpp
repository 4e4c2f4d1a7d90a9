#include "undo/UAMoveSetFlag.h"

#include "model/DrillSetListSingleton.h"
#include "model/TimelinePort.h"

UAMoveSetFlag::UAMoveSetFlag(crv::UndoTimeline* timeline, int set)
    : UndoAction("UndoAction")
    , m_timeline(timeline)
    , m_set(set)
{
    if (m_timeline)
        m_state = m_timeline->GetState();
    m_timing[0] = prv_Read(set);
    m_timing[1] = prv_Read(set + 1);
}

UAMoveSetFlag::SetTiming UAMoveSetFlag::prv_Read(int set)
{
    const auto& sets = DrillSetListSingleton::GetInstance();
    SetTiming timing;
    if (set >= 1 && set <= sets.GetNumberOfSets()) {
        timing.taken = true;
        timing.tempo = sets.GetTempo(set);
        timing.counts = sets.GetTotalCountsForSet(set);
    }
    return timing;
}

void UAMoveSetFlag::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    crv::UndoTimeline::State live;
    if (m_timeline) {
        live = m_timeline->GetState();
        m_timeline->SetState(m_state);
        m_state = live;
    }
    for (int i = 0; i < 2; ++i) {
        const SetTiming now = prv_Read(m_set + i);
        // A value is applied only when it was taken from a set that exists now too; an untaken value would be a
        // tempo of -1 and a count of 0.
        if (now.taken && m_timing[i].taken) {
            sets.SetTempo(m_timing[i].tempo, m_set + i);
            sets.SetCountsForSet(m_set + i, m_timing[i].counts);
        }
        m_timing[i] = now;
    }
    if (m_timeline) {
        m_timeline->CalculateSetAndCount();
        m_timeline->UpdateToCurrentPosition();
    }
    if (crv::UndoTimeline* shown = crv::ports::Timeline().GetTimeline(); shown && shown != m_timeline) {
        shown->CalculateSetAndCount();
        shown->UpdateToCurrentPosition();
    }
}
