#include "undo/UAConvertSetToSubset.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "model/UndoTimeline.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool isSubset, bool halt, std::unique_ptr<Group> group)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_subset(subset)
    , m_isSubset(isSubset)
    , m_halt(halt)
    , m_group(std::move(group))
{
    if (isSubset)
        m_musicTime = crv::ports::Timeline().GetTimeAtSetAndCount(set + 1, 1);
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    sets.SetCurrentSubsetAndCount(m_set, m_subset, 0);
    if (m_isSubset) {
        m_group = performers.GetPerformersInSubset(m_set, m_subset);
        // Named explicitly: the current subset is not moved when the recorded one is missing.
        sets.ConvertSubsetToSet(m_set, m_subset);
        m_set += 1;
        m_subset = 0;
        crv::ports::Timeline().SetSetTime(m_set, m_musicTime);
        if (crv::UndoTimeline* timeline = crv::ports::Timeline().GetTimeline())
            timeline->CalculateSetAndCount();
        crv::ports::Timeline().CalculateTempoForSet(m_set - 1);
        crv::ports::Timeline().CalculateTempoForSet(m_set);
    } else {
        if (m_musicTime == -1)
            m_musicTime = crv::ports::Timeline().GetTimeAtSetAndCount(m_set, 1);
        const DrillSet* before = sets.FindDrillSet(m_set - 1);
        m_subset = before ? before->GetNumberOfSubsets() : 0;
        sets.ConvertSetToSubset(m_set, m_halt);
        m_set -= 1;
        if (m_group)
            performers.CropFromSubset(*m_group, m_set, m_subset);
    }
    m_isSubset = !m_isSubset;
}
