#pragma once
// Takes back a change of the distance between major grid lines of one axis (16 width, 17 depth).

#include "undo/UndoAction.h"

class Gui;

class UAChangeGridDistance : public UndoAction {
public:
    UAChangeGridDistance(Gui* canvas, int axis);
    void HandleUndo() override;

private:
    float prv_Live() const;

    Gui* m_canvas;
    int m_axis;
    float m_distance = 0.0f;
};
