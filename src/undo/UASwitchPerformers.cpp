#include "undo/UASwitchPerformers.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoModelOps.h"

#include <wx/log.h>

UASwitchPerformers::UASwitchPerformers(
    const CountPosition& start, const CountPosition& end, const Group& group, int offset)
    : UndoAction("UndoAction")
    , m_names(crv::misc::PerformerNamesOf(group))
    , m_offset(offset)
{
    // Kept as given: the switch starts from the first moment, whichever of the two lies earlier.
    m_range.SetSubsetsMerged(false);
    m_range.SetStart(start);
    m_range.SetEnd(end);
}

void UASwitchPerformers::HandleUndo()
{
    auto group = crv::misc::GroupOfExistingPerformers(m_names);
    // Rotating fewer members than were switched would not take the switch back; leave the drill alone.
    if (group->GetCount() != static_cast<int>(m_names.size())) {
        wxLogWarning("UASwitchPerformers::HandleUndo: %d of %d performers are gone, not switching",
            static_cast<int>(m_names.size()) - group->GetCount(), static_cast<int>(m_names.size()));
        return;
    }
    m_offset = static_cast<int>(m_names.size()) - m_offset;
    const CountPosition start = m_range.GetStart();
    const CountPosition end = m_range.GetEnd();
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(start.GetSet(), start.GetSubset(), 0);
    PerformerListSingleton::GetInstance().SwitchPerformers(*group, m_offset, end.GetSet(), end.GetSubset());
}
