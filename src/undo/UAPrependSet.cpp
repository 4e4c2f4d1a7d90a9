#include "undo/UAPrependSet.h"

#include "model/DrillSetListSingleton.h"
#include "undo/UndoHooks.h"

UAPrependSet::UAPrependSet()
    : UndoAction("UndoAction")
{
}

void UAPrependSet::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& hooks = crv::UndoHooks::Get();
    sets.SetCurrentSubsetAndCount(1, 0, 0);
    if (m_present) {
        // The set list's deletion also takes the set's data from every performer and renumbers the forms.
        sets.DeleteSet(1);
        hooks.RemoveSetTime(1);
        sets.AdjustDrillFormNamesFrom(1);
    } else {
        hooks.PrependSetTime();
        sets.PrependSet();
    }
    m_present = !m_present;
}
