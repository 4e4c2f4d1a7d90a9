#include "undo/UAMoveSubset.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/UndoTimeline.h"

UAMoveSubset::UAMoveSubset(crv::UndoTimeline* timeline, int set, int subset, int count)
    : UndoAction("UndoAction")
    , m_timeline(timeline)
    , m_set(set)
    , m_subset(subset)
    , m_count(count)
{
}

void UAMoveSubset::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const int now = sets.GetSetCountFromSubsetCount(m_set, m_subset, 0);
    // The set list moves the performers' subset starts with its own.
    sets.MoveSubsetStart(m_count, m_set, m_subset);
    m_count = now;
    if (m_timeline)
        m_timeline->CalculateSetAndCount();
}
