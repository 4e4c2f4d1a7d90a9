#include "undo/UARevert.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoModelOps.h"

UARevert::UARevert(const CountPosition& source, const CountPosition& target, const Group& group, bool stepThrough)
    : UndoAction("UndoAction")
    , m_stepThrough(stepThrough && source != target)
    , m_source(source)
    , m_target(target)
{
    ResetRecords();
    m_names = crv::misc::PerformerNamesOf(group);
    Capture(group);
}

UARevert::~UARevert() = default;

void UARevert::ResetRecords()
{
    m_subsets = std::make_unique<UAMultipleUndos>();
    m_moves = std::make_unique<UAMultipleUndos>();
}

int UARevert::GetRecordedSubsetCount() const
{
    return m_subsets->GetCount();
}

void UARevert::Capture(const Group& group)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    ResetRecords();
    m_snapshots.clear();
    const bool backwards = m_target > m_source;
    int set = m_target.GetSet();
    int subset = m_target.GetSubset();
    // Each subset is visited once: the walk ends at the source, at the end of the drill, or when it has passed
    // the source's subset without meeting its start.
    const int limit = sets.GetTotalSubsetCount() + 1;
    for (int visited = 0; visited < limit; ++visited) {
        if (const Subset* live = sets.GetSubset(set, subset))
            m_subsets->AddUndo(std::make_unique<UASubsetChange>(*live, set, subset));
        if (subset > 0)
            m_snapshots.emplace_back(
                CountPosition(set, sets.GetSetCountFromSubsetCount(set, subset, 0), subset), group);
        m_moves->AddUndo(std::make_unique<UAMovePerformer>(set, subset, group));
        if (!m_stepThrough)
            break;
        if (set == m_source.GetSet() && subset == m_source.GetSubset())
            break;
        int nextSet = set;
        int nextSubset = subset;
        if (backwards)
            sets.GetPreviousSubset(set, subset, nextSet, nextSubset);
        else
            sets.GetNextSubset(set, subset, nextSet, nextSubset);
        if (nextSet == set && nextSubset == subset)
            break;
        set = nextSet;
        subset = nextSubset;
        const CountPosition reached(set, sets.GetSetCountFromSubsetCount(set, subset, 0), subset);
        // Walked past the source without meeting it.
        if (backwards ? reached < m_source : reached > m_source)
            break;
    }
    sets.SetCurrentSubsetAndCount(m_target.GetSet(), m_target.GetSubset(), 0);
}

void UARevert::HandleUndo()
{
    auto& performers = PerformerListSingleton::GetInstance();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto group = crv::misc::GroupOfExistingPerformers(m_names);
    if (m_undoNext) {
        for (const auto& snapshot : m_snapshots) {
            auto lacking = snapshot.MakeGroup();
            performers.RemoveFromSubset(*lacking, snapshot.GetPosition().GetSet(), snapshot.GetPosition().GetSubset());
        }
        m_subsets->HandleUndo();
        m_moves->HandleUndo();
    } else {
        performers.AddGroupToSelection(*group, true);
        Capture(*group);
        sets.SetCurrentSubsetAndCount(m_target.GetSet(), m_target.GetSubset(), 0);
        performers.RevertSelectionTo(m_source.GetSet(), m_source.GetSubset(), m_stepThrough);
    }
    m_undoNext = !m_undoNext;
}
