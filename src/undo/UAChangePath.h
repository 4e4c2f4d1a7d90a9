#pragma once
// Takes back a change of performers' motion paths in one set: clones of their paths and their start positions
// at one subset.

#include "undo/UndoAction.h"

#include "foundation/VECTOR3.h"
#include "motion/MotionControl.h"

#include <string>
#include <vector>

class Group;

class UAChangePath : public UndoAction {
public:
    UAChangePath(int set, int subset, const Group& group);
    ~UAChangePath() override;

    void HandleUndo() override { HandleUndo(true); }
    // With swap false only restores the recorded paths and positions and keeps the records as they are.
    void HandleUndo(bool swap);
    bool IsEmpty() const { return m_names.empty(); }

private:
    int m_set;
    int m_subset;
    std::vector<VECTOR3> m_positions;
    std::vector<std::string> m_names;
    std::vector<MotionControl::PathList> m_paths;
};
