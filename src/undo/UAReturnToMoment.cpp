#include "undo/UAReturnToMoment.h"

#include "model/DrillSetListSingleton.h"

UAReturnToMoment::UAReturnToMoment(int set, int count)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_count(count)
{
}

void UAReturnToMoment::HandleUndo()
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(m_set, m_count);
}
