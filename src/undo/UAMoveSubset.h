#pragma once
// Takes back dragging the start of a subset within its set.

#include "undo/UndoAction.h"

namespace crv {
class UndoTimeline;
}

class UAMoveSubset : public UndoAction {
public:
    // count: the subset's start before the drag, from the start of the set. The timeline is borrowed (may be null).
    UAMoveSubset(crv::UndoTimeline* timeline, int set, int subset, int count);
    void HandleUndo() override;

private:
    crv::UndoTimeline* m_timeline;
    int m_set;
    int m_subset;
    int m_count;
};
