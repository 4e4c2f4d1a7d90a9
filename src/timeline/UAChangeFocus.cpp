#include "timeline/UAChangeFocus.h"

#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "model/TimelinePort.h"

UAChangeFocus::UAChangeFocus(int set, int subset)
    : UndoAction("UAChangeFocus")
    , m_set(set)
    , m_subset(subset)
{
    if (const Subset* found = DrillSetListSingleton::GetInstance().GetSubset(set, subset))
        m_focus = found->GetFocus();
}

void UAChangeFocus::HandleUndo()
{
    Subset* found = DrillSetListSingleton::GetInstance().GetSubset(m_set, m_subset);
    if (!found)
        return;
    // Only the names are exchanged; the highlighter geometry stays the timeline's.
    const PerformerFocus live = found->GetFocus();
    found->GetFocus() = m_focus;
    m_focus = live;
    crv::ports::Timeline().TimelineChanged();
}
