#include "undo/UACreateSubset.h"

#include "model/DrillSetListSingleton.h"
#include "model/FramePort.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"

UACreateSubset::UACreateSubset(int set, int subset, int count, bool present)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_subset(subset)
    , m_count(count)
    , m_present(present)
{
    if (present) {
        // The paths of the subset before, as they were before the split.
        auto group = PerformerListSingleton::GetInstance().GetPerformersInSubset(set, subset - 1);
        m_paths = std::make_unique<UAChangePath>(set, subset - 1, *group);
    } else {
        prv_Capture();
    }
}

UACreateSubset::~UACreateSubset() = default;

void UACreateSubset::prv_Capture()
{
    m_move.reset();
    m_subsetChange.reset();
    auto group = PerformerListSingleton::GetInstance().GetPerformersInSubset(m_set, m_subset);
    if (group && !group->IsEmpty())
        m_move = std::make_unique<UAMovePerformer>(m_set, m_subset, *group);
    if (const Subset* subset = DrillSetListSingleton::GetInstance().GetSubset(m_set, m_subset))
        m_subsetChange = std::make_unique<UASubsetChange>(*subset, m_set, m_subset);
}

void UACreateSubset::HandleUndo()
{
    if (m_present) {
        prv_Capture();
        crv::ports::Frame().DeleteSet(m_set, m_subset, false, true);
        if (m_paths)
            m_paths->HandleUndo(false);
    } else if (crv::ports::Frame().InsertSubsetAtCount(m_set, m_subset, m_count)) {
        if (m_subsetChange)
            m_subsetChange->HandleUndo();
        if (m_move)
            m_move->HandleUndo();
    }
    m_present = !m_present;
}
