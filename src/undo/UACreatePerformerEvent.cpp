#include "undo/UACreatePerformerEvent.h"

#include "model/Groups.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTally.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "motion/CountEvent.h"
#include "undo/UAMultipleUndos.h"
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
    prv_KeepPlaces();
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
    prv_KeepPlaces();
}

void UACreatePerformerEvent::prv_KeepPlaces()
{
    m_places.assign(m_names.size(), -1);
    for (size_t i = 0; i < m_names.size(); ++i) {
        auto p = PerformerListSingleton::GetInstance().FindPerformer(m_names[i]);
        const CountControl* events = p ? crv::misc::CountEventsOf(*p, m_set) : nullptr;
        if (events && m_event)
            m_places[i] = events->GetEventPlace(static_cast<short>(m_count), m_event->GetType());
    }
}

UACreatePerformerEvent::~UACreatePerformerEvent() = default;

void UACreatePerformerEvent::HandleUndo()
{
    if (m_added)
        prv_KeepPlaces();
    if (m_event)
        for (size_t i = 0; i < m_names.size(); ++i)
            if (auto p = PerformerListSingleton::GetInstance().FindPerformer(m_names[i])) {
                if (m_added)
                    p->RemoveCountEvent(m_set, m_count, m_event->GetType());
                else if (p->AddCountEvent(m_set, m_count, *m_event))
                    if (CountControl* events = crv::misc::CountEventsOf(*p, m_set))
                        events->MoveEventTo(static_cast<short>(m_count), m_event->GetType(), m_places[i]);
            }
    m_added = !m_added;
}

std::unique_ptr<UAMultipleUndos> UACreatePerformerEvent::RemoveFlaggedEvents(
    const std::vector<PerformanceEventRect*>& flags)
{
    auto step = std::make_unique<UAMultipleUndos>();
    for (const PerformanceEventRect* flag : flags) {
        const PerformanceEventTally* tally = flag ? flag->parent : nullptr;
        const Group* group = tally && tally->GetGroups() ? tally->GetGroups()->GetGroupByName(flag->typeName) : nullptr;
        for (int i = 0; group && i < group->GetCount(); ++i) {
            auto p = group->GetPerformerAt(i);
            if (!p || tally->set < 1 || tally->set > p->GetSetDataCount())
                continue;
            const crv::PerformerCountEventsBase* events = p->GetSetData(tally->set)->GetCountEvents();
            const auto* event
                = dynamic_cast<const CountEvent*>(events ? events->GetEventAt(flag->typeCode, tally->count) : nullptr);
            if (!event)
                continue;
            step->AddUndo(std::make_unique<UACreatePerformerEvent>(tally->set, tally->count, p, *event, false));
            p->RemoveCountEvent(tally->set, tally->count, flag->typeCode);
        }
    }
    return step;
}
