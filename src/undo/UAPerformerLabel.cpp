#include "undo/UAPerformerLabel.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

UAPerformerLabel::UAPerformerLabel(const Performer& performer, int set, int subset)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_subset(subset)
    , m_direction(performer.GetLabelDirection(set, subset))
    , m_length(performer.GetLabelLength(set, subset))
    , m_name(performer.GetName())
{
}

void UAPerformerLabel::HandleUndo()
{
    auto p = PerformerListSingleton::GetInstance().FindPerformer(m_name);
    if (!p)
        return;
    const VECTOR2 direction = p->GetLabelDirection(m_set, m_subset);
    const float length = p->GetLabelLength(m_set, m_subset);
    p->SetLabel(m_direction, m_length, m_set, m_subset);
    m_direction = direction;
    m_length = length;
}
