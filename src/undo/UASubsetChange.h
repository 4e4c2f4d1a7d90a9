#pragma once
// Takes back an edit of one subset's properties (counts, marks, notes, forms, arrows): the whole subset is
// exchanged with a stored copy.

#include "undo/UndoAction.h"

#include <memory>

class Subset;

class UASubsetChange : public UndoAction {
public:
    UASubsetChange(const Subset& subset, int set, int subsetIndex);
    ~UASubsetChange() override;
    void HandleUndo() override;

private:
    std::unique_ptr<Subset> m_copy;
    int m_set;
    int m_subset;
};
