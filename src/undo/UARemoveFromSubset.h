#pragma once
// Takes back taking performers out of a subset (or putting them back), with their places there.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class UAMovePerformer;

class UARemoveFromSubset : public UndoAction {
public:
    // Built while the performers still belong to the subset; putBack: the next call gives them the subset back.
    UARemoveFromSubset(int set, int subset, const Group& group, bool putBack);
    ~UARemoveFromSubset() override;
    void HandleUndo() override;

private:
    std::vector<std::string> m_names;
    bool m_putBack;
    int m_set;
    int m_subset;
    std::unique_ptr<UAMovePerformer> m_positions;
};
