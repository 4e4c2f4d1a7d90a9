#pragma once
// Takes back a change of a performer's colour.

#include "undo/UndoAction.h"

#include "foundation/VECTOR4.h"

#include <string>

class Performer;

class UAPerformerColour : public UndoAction {
public:
    explicit UAPerformerColour(const Performer& performer);
    void HandleUndo() override;

private:
    VECTOR4 m_colour;
    std::string m_name;
};
