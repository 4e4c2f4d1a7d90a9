#pragma once
// Takes back adding or removing one count event at a count of a set on one performer or a group, through
// Performer::RemoveCountEvent and Performer::AddCountEvent, so the start states of the following sets follow.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class CountEvent;
class Group;
class Performer;

class UACreatePerformerEvent : public UndoAction {
public:
    // added: the event is on the performers now, so the next call removes it.
    UACreatePerformerEvent(int set, int count, const Group& group, const CountEvent& event, bool added);
    UACreatePerformerEvent(
        int set, int count, const std::shared_ptr<Performer>& performer, const CountEvent& event, bool added);
    ~UACreatePerformerEvent() override;
    void HandleUndo() override;

private:
    std::vector<std::string> m_names;
    int m_set;
    int m_count;
    bool m_added;
    std::unique_ptr<CountEvent> m_event;
};
