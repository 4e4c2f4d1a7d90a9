#include "undo/UAPerformerColour.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

UAPerformerColour::UAPerformerColour(const Performer& performer)
    : UndoAction("UndoAction")
    , m_colour(performer.GetColour())
    , m_name(performer.GetName())
{
}

void UAPerformerColour::HandleUndo()
{
    auto p = PerformerListSingleton::GetInstance().FindPerformer(m_name);
    if (!p)
        return;
    const VECTOR4 live = p->GetColour();
    p->SetColour(m_colour);
    m_colour = live;
}
