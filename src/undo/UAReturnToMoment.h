#pragma once
// Brings the drill back to one moment on undo and on redo alike. Steps whose parts move the drill to where they
// worked (a path change goes to the subset it changed) begin and end with one, so the step leaves the drill at
// the moment the change was made in, whichever way it runs.

#include "undo/UndoAction.h"

class UAReturnToMoment : public UndoAction {
public:
    // The set (from 1) and the count from the set's start.
    UAReturnToMoment(int set, int count);
    void HandleUndo() override;

private:
    int m_set;
    int m_count;
};
