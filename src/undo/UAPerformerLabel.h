#pragma once
// Takes back a change of a performer's label (direction and length) at one set and subset.

#include "undo/UndoAction.h"

#include "foundation/VECTOR2.h"

#include <string>

class Performer;

class UAPerformerLabel : public UndoAction {
public:
    UAPerformerLabel(const Performer& performer, int set, int subset);
    void HandleUndo() override;

private:
    int m_set;
    int m_subset;
    VECTOR2 m_direction;
    float m_length;
    std::string m_name;
};
