#pragma once
// Takes back turning a set into subsets of the set before it, or a subset into a set of its own.

#include "undo/UndoAction.h"

#include <memory>

class Group;

class UAConvertSetToSubset : public UndoAction {
public:
    // isSubset: what was converted is a subset now (set, subset give it); halt: the flag its first subset gets
    // when it becomes a subset again; group: the performers it keeps then (the action takes ownership).
    UAConvertSetToSubset(int set, int subset, bool isSubset, bool halt, std::unique_ptr<Group> group);
    ~UAConvertSetToSubset() override;
    void HandleUndo() override;

private:
    int m_set;
    int m_subset;
    bool m_isSubset;
    bool m_halt;
    std::unique_ptr<Group> m_group;
    int m_musicTime = -1;
};
