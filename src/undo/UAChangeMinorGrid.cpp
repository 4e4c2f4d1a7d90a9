#include "undo/UAChangeMinorGrid.h"

#include "field/Gui.h"

UAChangeMinorGrid::UAChangeMinorGrid(Gui* canvas, int axis)
    : UndoAction("UndoAction")
    , m_canvas(canvas)
    , m_axis(axis)
{
    if (m_canvas)
        m_divisions = prv_Live();
}

int UAChangeMinorGrid::prv_Live() const
{
    return m_axis == GRID_AXIS_WIDTH ? m_canvas->GetWidthMinorDivisions() : m_canvas->GetDepthMinorDivisions();
}

void UAChangeMinorGrid::HandleUndo()
{
    if (!m_canvas)
        return;
    const int live = prv_Live();
    m_canvas->SerGridDivisionsBetweenMajorLines(m_divisions, m_axis);
    m_divisions = live;
}
