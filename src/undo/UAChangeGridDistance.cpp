#include "undo/UAChangeGridDistance.h"

#include "field/Gui.h"

UAChangeGridDistance::UAChangeGridDistance(Gui* canvas, int axis)
    : UndoAction("UndoAction")
    , m_canvas(canvas)
    , m_axis(axis)
{
    if (m_canvas)
        m_distance = prv_Live();
}

float UAChangeGridDistance::prv_Live() const
{
    float width = 0.0f;
    float depth = 0.0f;
    m_canvas->GetGridDistancesBetweenMajorLines(width, depth);
    return m_axis == GRID_AXIS_DEPTH ? depth : width;
}

void UAChangeGridDistance::HandleUndo()
{
    if (!m_canvas)
        return;
    const float live = prv_Live();
    m_canvas->SetGridDistanceBetweenMajorLines(m_distance, m_axis);
    m_distance = live;
}
