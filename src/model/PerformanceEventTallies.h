#pragma once
// The timeline's count-event tallies without their window: one tally per count of the drill at which the
// performers in question have events, the selected flags, the dragged copies, and their rebuild set by set.
// The timeline pane owns one and draws what it holds.
//
// The strip's road: CalculatePositions before drawing; a press on a flag StartDrag, the motion MoveDraggedCopies,
// the release GetDropMoves handed to UAMoveCountEvent::MoveAll (one undo step), then ClearDraggedEvents and
// CalculateTally(set, true) for every touched set. Deleting the selected flags is
// UACreatePerformerEvent::RemoveFlaggedEvents (one undo step), then ClearSelectedEvents and RecalculateAll.

#include <functional>
#include <memory>
#include <vector>

class Group;
class PerformanceEventRect;
class PerformanceEventTally;

class PerformanceEventTallies {
public:
    PerformanceEventTallies() = default;
    // ClearTallies.
    ~PerformanceEventTallies();
    PerformanceEventTallies(const PerformanceEventTallies&) = delete;
    PerformanceEventTallies& operator=(const PerformanceEventTallies&) = delete;

    // In the order built: set by set, count by count.
    const std::vector<std::unique_ptr<PerformanceEventTally>>& GetTallies() const { return m_tallies; }
    // The tally of a count index over the drill; null when there is none.
    PerformanceEventTally* FindTally(int totalCounts) const;

    // Builds the tallies of one set (PerformerListSingleton::AddCountEventsToTally for each of its counts); with
    // removeOld the set's old tallies go first. A second tally for a count index already tallied is dropped with
    // two lines in the debug buffer.
    void CalculateTally(int set, bool removeOld);
    // Deselects the set's selected flags, then deletes its tallies.
    void RemoveTalliesOfSet(int set);
    // ClearTallies, then every set's tallies at once.
    void RecalculateAll();
    // ClearSelectedEvents, then deletes every tally.
    void ClearTallies();
    // ClearDraggedEvents, then deselects every selected flag.
    void ClearSelectedEvents();
    void ClearDraggedEvents();

    // One step of the rebuild spread over idle events (the pane asks only while its event rows are shown): while
    // recalcPending, builds the next set's tallies and
    // answers true (the strip is then redrawn). Past the last set the pass ends (recalcPending false, back to
    // set 1, the tallies of sets past the last dropped), unless a rubber band is active: then the counter runs on
    // through sets that do not exist.
    bool IdleStep(bool& recalcPending, bool bandActive);
    // The set the next idle step builds; shared by the process, as the idle handler of the pane is.
    static int GetNextIdleSet();
    static void ResetIdleSet();

    // Lays out every tally's flags over the count positions (the strip's x of every count index): x of the
    // tally's count, the width to the next count (at the last, that of the count before it, or 15 when there is
    // only one), the y of the type's row, height 10. A flag is made for each group that has none; a group name
    // of no row is logged and gets none.
    void CalculatePositions(const std::vector<int>& countPositions);

    // Selected flags (owned by the tallies), in the order selected.
    const std::vector<PerformanceEventRect*>& GetSelectedRects() const { return m_selected; }
    // Selects the flag and adds it once.
    void AddSelectedRect(PerformanceEventRect* rect);
    // Deselects the flag and drops it from the selected ones.
    void RemoveSelectedRect(PerformanceEventRect* rect);

    // Dragged copies of the selected flags, from the press to the drop.
    const std::vector<std::unique_ptr<PerformanceEventRect>>& GetDraggedRects() const { return m_dragged; }
    // Starts a drag at the count index under the pointer: a copy of every selected flag.
    void StartDrag(int countIndex);
    int GetDragCountIndex() const { return m_dragCountIndex; }
    // Moves the copies by the pointer's count index less the one the drag started at, kept on the count positions
    // (at most the last full count); the copies keep their rows.
    void MoveDraggedCopies(int countIndex, const std::vector<int>& countPositions);

    // One performer group's event of one type, to move from one moment to another (counts from the set start).
    struct EventMove {
        const Group* performers;
        int type;
        int oldSet;
        int oldCount;
        int newSet;
        int newCount;
    };
    // The moves a drop of the copies asks for; momentAt gives the set and count from the set start under a strip
    // x (false: none). Ordered so that no move lands on an event another move has still to take away: copies
    // dragged to the right are taken from the latest count first, to the left from the earliest. The groups belong
    // to the tallies: use the moves before the tallies are rebuilt.
    std::vector<EventMove> GetDropMoves(const std::function<bool(int x, int& set, int& count)>& momentAt) const;

private:
    bool prv_HasTalliesPast(int set) const;

    std::vector<std::unique_ptr<PerformanceEventTally>> m_tallies;
    std::vector<PerformanceEventRect*> m_selected;
    std::vector<std::unique_ptr<PerformanceEventRect>> m_dragged;
    int m_dragCountIndex = 0;
};
