#pragma once
// Takes back a change of the minor divisions between major grid lines of one axis (16 width, 17 depth).

#include "undo/UndoAction.h"

class Gui;

class UAChangeMinorGrid : public UndoAction {
public:
    UAChangeMinorGrid(Gui* canvas, int axis);
    void HandleUndo() override;

private:
    int prv_Live() const;

    Gui* m_canvas;
    int m_axis;
    int m_divisions = 0;
};
