#include "undo/UARemoveFromSubset.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoModelOps.h"

UARemoveFromSubset::UARemoveFromSubset(int set, int subset, const Group& group, bool putBack)
    : UndoAction("UndoAction")
    , m_names(crv::misc::PerformerNamesOf(group))
    , m_putBack(putBack)
    , m_set(set)
    , m_subset(subset)
    , m_positions(std::make_unique<UAMovePerformer>())
{
    if (putBack)
        m_positions->SetAll(set, subset, group);
}

UARemoveFromSubset::~UARemoveFromSubset() = default;

void UARemoveFromSubset::HandleUndo()
{
    auto group = crv::misc::GroupOfExistingPerformers(m_names);
    auto& performers = PerformerListSingleton::GetInstance();
    if (m_putBack) {
        const int count = DrillSetListSingleton::GetInstance().GetSetCountFromSubsetCount(m_set, m_subset, 0);
        performers.InsertSubset(m_set, m_subset, count, *group);
        m_positions->HandleUndo();
    } else {
        m_positions = std::make_unique<UAMovePerformer>(m_set, m_subset, *group);
        performers.RemoveFromSubset(*group, m_set, m_subset);
    }
    m_putBack = !m_putBack;
}
