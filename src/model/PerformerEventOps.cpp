// The performer's count-event operations: adding, removing and moving single events while keeping the sets'
// start states in step, and tallying the events of a count for the timeline.

#include "model/DrillSetListSingleton.h"
#include "model/Groups.h"
#include "model/PerformanceEventTally.h"
#include "model/Performer.h"

#include <wx/log.h>

#include <climits>

namespace {

constexpr const char* kCurrentPerformer = "CURRENT_PERFORMER";

} // namespace

crv::PerformerCountEventsBase* Performer::prv_CountEvents(int set) const
{
    if (set < 1 || set > GetSetDataCount())
        return nullptr;
    return m_setData[set - 1]->GetCountEvents();
}

void Performer::prv_Replace()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
}

void Performer::prv_CarryForward(int set, int count, const crv::CountEventBase& value)
{
    const int type = value.GetType();
    for (int s = set, after = count;; ++s, after = 0) {
        crv::PerformerCountEventsBase* here = prv_CountEvents(s);
        crv::PerformerCountEventsBase* next = prv_CountEvents(s + 1);
        // A later event of the type carries its own value on; one at the next set's count 0 starts that set.
        if (!here || !next || here->HasLaterEvent(type, after) || next->GetEventAt(type, 0))
            return;
        next->ApplyToStartState(value);
    }
}

std::unique_ptr<crv::CountEventBase> Performer::prv_ValueBefore(int set, int count, int type, bool atStart) const
{
    std::unique_ptr<crv::PerformerEventStateBase> state = crv::ModelExtensions::MakeEventState();
    if (!state)
        return nullptr;
    if (!atStart)
        prv_CountEvents(set)->StateAt(count - 1, *state);
    else if (crv::PerformerCountEventsBase* before = prv_CountEvents(set - 1))
        before->StateAt(INT_MAX, *state);
    else
        state->ResetToDefault(type, *this);
    const crv::CountEventBase* value = state->GetEventOfType(type);
    return value ? value->CloneEvent() : nullptr;
}

bool Performer::AddCountEvent(int set, int count, const crv::CountEventBase& event)
{
    crv::PerformerCountEventsBase* events = prv_CountEvents(set);
    if (!events)
        return false;
    events->SetEventAt(count, event);
    if (count == 0 && event.GetDelay() == 0.0f)
        events->ApplyToStartState(event);
    if (event.GetPropagate())
        prv_CarryForward(set, count, event);
    prv_Replace();
    return true;
}

bool Performer::RemoveCountEvent(int set, int count, int type)
{
    crv::PerformerCountEventsBase* events = prv_CountEvents(set);
    const crv::CountEventBase* removed = events ? events->GetEventAt(type, count) : nullptr;
    if (!removed)
        return false;
    const bool propagated = removed->GetPropagate();
    const bool atStart = count == 0 && removed->GetDelay() == 0.0f;
    events->RemoveEventAt(type, count);
    if (std::unique_ptr<crv::CountEventBase> before = prv_ValueBefore(set, count, type, atStart)) {
        if (atStart)
            events->ApplyToStartState(*before);
        if (propagated)
            prv_CarryForward(set, count, *before);
    }
    prv_Replace();
    return true;
}

bool Performer::MoveCountEvent(int type, int newSet, int newCount, int oldSet, int oldCount)
{
    if (newSet == oldSet && newCount == oldCount)
        return false;
    crv::PerformerCountEventsBase* from = prv_CountEvents(oldSet);
    const crv::CountEventBase* event = from ? from->GetEventAt(type, oldCount) : nullptr;
    if (!event || !prv_CountEvents(newSet))
        return false;
    const std::unique_ptr<crv::CountEventBase> copy = event->CloneEvent();
    AddCountEvent(newSet, newCount, *copy);
    RemoveCountEvent(oldSet, oldCount, type);
    return true;
}

bool Performer::GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally)
{
    if (set < 1 || set > GetSetDataCount()) {
        wxLogDebug("Performer::GetPerformanceEventTally: Invalid set=%d", set);
        return false;
    }
    const crv::PerformerCountEventsBase* events = prv_CountEvents(set);
    Groups* groups = tally.GetGroups();
    // The timeline tallies every count of a set for each selected performer on idle: the group made for the
    // performer is made only where an event may stand.
    if (!events || !groups || !events->MayHaveEventAt(count))
        return false;
    groups->RemoveGroup(kCurrentPerformer);
    groups->AddToPerformerGroup(kCurrentPerformer, shared_from_this());
    const bool added = events->AddToEventTally(count, *groups);
    groups->RemoveGroup(kCurrentPerformer);
    return added;
}
