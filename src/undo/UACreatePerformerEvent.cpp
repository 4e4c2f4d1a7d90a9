#include "undo/UACreatePerformerEvent.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "motion/CountEvent.h"
#include "undo/UndoModelOps.h"

UACreatePerformerEvent::UACreatePerformerEvent(
    int set, int count, const Group& group, const CountEvent& event, bool added)
    : UndoAction("UndoAction")
    , m_names(crv::misc::PerformerNamesOf(group))
    , m_set(set)
    , m_count(count)
    , m_added(added)
    , m_event(CloneCountEvent(&event))
{
}

UACreatePerformerEvent::UACreatePerformerEvent(
    int set, int count, const std::shared_ptr<Performer>& performer, const CountEvent& event, bool added)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_count(count)
    , m_added(added)
    , m_event(CloneCountEvent(&event))
{
    if (performer)
        m_names.push_back(performer->GetName());
}

UACreatePerformerEvent::~UACreatePerformerEvent() = default;

void UACreatePerformerEvent::HandleUndo()
{
    if (m_event)
        for (const auto& name : m_names)
            if (auto p = PerformerListSingleton::GetInstance().FindPerformer(name)) {
                if (m_added)
                    p->RemoveCountEvent(m_set, m_count, m_event->GetType());
                else
                    p->AddCountEvent(m_set, m_count, *m_event);
            }
    m_added = !m_added;
}
