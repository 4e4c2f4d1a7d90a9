#include "undo/UAChangeColour.h"

#include "field/Gui.h"

UAChangeColour::UAChangeColour(int colourId, Gui* canvas)
    : UndoAction("UndoAction")
    , m_colourId(colourId)
    , m_canvas(canvas)
{
    if (m_canvas)
        m_colour = m_canvas->GetColour(m_colourId);
}

void UAChangeColour::HandleUndo()
{
    if (!m_canvas)
        return;
    const wxColour live = m_canvas->GetColour(m_colourId);
    m_canvas->SetColour(m_colourId, m_colour);
    m_colour = live;
}
