#include "undo/UAUniformColour.h"

#include "undo/UniformEditorActions.h"

#include <utility>

UAUniformColour::UAUniformColour(UniformEditorActions* panel, ModelPart* region, const wxColour& firstColour,
    bool firstOverlayOff, const wxColour& secondColour, bool secondOverlayOff)
    : UndoAction("UAUniformColour")
    , m_panel(panel)
    , m_region(region)
    , m_firstColour(firstColour)
    , m_firstOverlayOff(firstOverlayOff)
    , m_secondColour(secondColour)
    , m_secondOverlayOff(secondOverlayOff)
{
}

void UAUniformColour::HandleUndo()
{
    m_panel->SetRegionColour(m_region, m_firstColour, m_firstOverlayOff);
    m_panel->SetCurrentRegion(m_region);
    std::swap(m_firstColour, m_secondColour);
    std::swap(m_firstOverlayOff, m_secondOverlayOff);
}
