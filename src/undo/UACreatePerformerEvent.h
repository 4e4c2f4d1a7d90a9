#pragma once
// Takes back adding or removing one count event at a count of a set on one performer or a group, through
// Performer::RemoveCountEvent and Performer::AddCountEvent, so the start states of the following sets follow.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class CountEvent;
class Group;
class PerformanceEventRect;
class Performer;
class UAMultipleUndos;

class UACreatePerformerEvent : public UndoAction {
public:
    // added: the event is on the performers now, so the next call removes it.
    UACreatePerformerEvent(int set, int count, const Group& group, const CountEvent& event, bool added);
    UACreatePerformerEvent(
        int set, int count, const std::shared_ptr<Performer>& performer, const CountEvent& event, bool added);
    ~UACreatePerformerEvent() override;

    // Removes, from every live member of each flag's tally group, its event of the flag's type at exactly the
    // flag's set and count (Performer::RemoveCountEvent), each removal recorded as a deleted event; the group of
    // those records is the one undo step (it may be empty).
    static std::unique_ptr<UAMultipleUndos> RemoveFlaggedEvents(const std::vector<PerformanceEventRect*>& flags);
    void HandleUndo() override;

private:
    // Where each performer's event stands among the events of its count, so that putting it back keeps the
    // order the drill file writes.
    void prv_KeepPlaces();

    std::vector<std::string> m_names;
    std::vector<int> m_places;
    int m_set;
    int m_count;
    bool m_added;
    std::unique_ptr<CountEvent> m_event;
};
