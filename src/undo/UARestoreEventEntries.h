#pragma once
// Puts back, on undo, the empty count-event entries that a change's new events were added into: removing an event
// drops an entry it leaves empty, so without this an undo would not give back the drill as it was written (a new
// performer's set starts with an empty entry at count 0). Redo has nothing to do; the change's own actions re-add
// the events.

#include "undo/UndoAction.h"

#include <string>
#include <vector>

class UARestoreEventEntries : public UndoAction {
public:
    UARestoreEventEntries();
    ~UARestoreEventEntries() override;

    // The performer's entry at that count of the set is empty now and is to be kept through undo.
    void Add(const std::string& performerName, int set, int count);
    bool IsEmpty() const { return m_entries.empty(); }
    void HandleUndo() override;

private:
    struct Entry {
        std::string name;
        int set;
        int count;
    };
    std::vector<Entry> m_entries;
    bool m_nextIsUndo = true;
};
