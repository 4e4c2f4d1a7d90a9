#pragma once
// Takes back inserting a subset (or deleting one): deletes it, keeping its places and properties, or splits the
// set again at its count and puts them back.

#include "undo/UndoAction.h"

#include <memory>

class UAChangePath;
class UAMovePerformer;
class UASubsetChange;

class UACreateSubset : public UndoAction {
public:
    // present: the subset exists now (it was just inserted); false: it is about to be deleted.
    UACreateSubset(int set, int subset, int count, bool present);
    ~UACreateSubset() override;
    void HandleUndo() override;

private:
    void prv_Capture();

    std::unique_ptr<UAChangePath> m_paths;
    std::unique_ptr<UAMovePerformer> m_move;
    std::unique_ptr<UASubsetChange> m_subsetChange;
    int m_set;
    int m_subset;
    int m_count;
    bool m_present;
};
