#pragma once
// Takes back a choice in the timeline's focus pop-up: the subset's primary and secondary focus names are exchanged
// with the ones stored when the step was made. The subset is found again by its place in the drill.

#include "model/PerformerFocus.h"
#include "undo/UndoAction.h"

class UAChangeFocus : public UndoAction {
public:
    // Captures the focus names of (set, subset) as they are now.
    UAChangeFocus(int set, int subset);
    void HandleUndo() override;

private:
    int m_set;
    int m_subset;
    PerformerFocus m_focus;
};
