#pragma once
// Takes back moving one type of count event of a group of performers from one moment to another (the timeline's
// event drag and drop). It keeps the performers' count events of every set the move can touch, from the earlier
// of the two sets to the last, so that one call puts back exactly what was there, also an event the move
// replaced, and the next call puts the move back.

#include "model/PerformanceEventTallies.h"
#include "undo/UndoAction.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Group;
namespace crv {
class PerformerCountEventsBase;
}

class UAMoveCountEvent : public UndoAction {
public:
    // Records, before a move between the two sets, the group's count events the move can touch.
    UAMoveCountEvent(int newSet, int oldSet, const Group& performers);
    ~UAMoveCountEvent() override;

    // Records, then moves the event of every performer of the group (Performer::MoveCountEvent; counts from the
    // set start); null when no performer's event moved.
    static std::unique_ptr<UAMoveCountEvent> Move(
        int type, int newSet, int newCount, int oldSet, int oldCount, const Group& performers);
    // Carries out the moves of a drop in their order as one undo step (null when nothing moved) and adds the sets
    // of both ends of every move to touchedSets.
    static std::unique_ptr<UndoAction> MoveAll(
        const std::vector<PerformanceEventTallies::EventMove>& moves, std::set<int>& touchedSets);

    // Exchanges the recorded count events with the live ones and re-places the performers.
    void HandleUndo() override;

private:
    struct Kept {
        std::string name;
        // The count events of sets firstSet, firstSet + 1, ...
        std::vector<std::unique_ptr<crv::PerformerCountEventsBase>> sets;
    };
    int m_firstSet;
    std::vector<Kept> m_kept;
};
