#pragma once
// Takes back adding a set inside another set's counts: the split into a new subset, then its turning into a set.

#include "undo/UndoAction.h"

#include <memory>

class UACreateSubset;
class UAConvertSetToSubset;

class UAInsertSetAtCount : public UndoAction {
public:
    UAInsertSetAtCount(int set, int subset, int count, bool present);
    ~UAInsertSetAtCount() override;
    // Called once the split succeeded, before the new subset becomes a set.
    void CreateConvertAction();
    void HandleUndo() override;

private:
    std::unique_ptr<UAConvertSetToSubset> m_convert;
    std::unique_ptr<UACreateSubset> m_subsetAction;
    int m_set;
    int m_subset;
    int m_count;
    bool m_present;
};
