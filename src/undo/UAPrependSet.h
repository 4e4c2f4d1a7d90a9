#pragma once
// Takes back putting a new set in front of the first one.

#include "undo/UndoAction.h"

class UAPrependSet : public UndoAction {
public:
    UAPrependSet();
    void HandleUndo() override;

private:
    bool m_present = true;
};
