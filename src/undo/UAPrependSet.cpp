#include "undo/UAPrependSet.h"

#include "model/DrillSetListSingleton.h"
#include "model/TimelinePort.h"

UAPrependSet::UAPrependSet()
    : UndoAction("UndoAction")
{
}

void UAPrependSet::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSubsetAndCount(1, 0, 0);
    if (m_present) {
        // The set list's deletion also takes the set's data from every performer and renumbers the forms.
        sets.DeleteSet(1);
        crv::ports::Timeline().RemoveSetTime(1);
        sets.AdjustDrillFormNamesFrom(1);
    } else {
        crv::ports::Timeline().PrependSetTime();
        sets.PrependSet();
    }
    m_present = !m_present;
}
