#include "undo/UASwitchPerformers.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoModelOps.h"

UASwitchPerformers::UASwitchPerformers(
    const CountPosition& start, const CountPosition& end, const Group& group, int offset)
    : UndoAction("UndoAction")
    , m_names(crv::misc::PerformerNamesOf(group))
    , m_offset(offset)
{
    m_range.SetSubsetsMerged(false);
    m_range.SetStart(start);
    m_range.SetEnd(end);
    m_range.Normalize();
}

void UASwitchPerformers::HandleUndo()
{
    auto group = crv::misc::GroupOfExistingPerformers(m_names);
    m_offset = static_cast<int>(m_names.size()) - m_offset;
    const CountPosition start = m_range.GetStart();
    const CountPosition end = m_range.GetEnd();
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(start.GetSet(), start.GetSubset(), 0);
    PerformerListSingleton::GetInstance().SwitchPerformers(*group, m_offset, end.GetSet(), end.GetSubset());
}
