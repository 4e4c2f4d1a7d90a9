#pragma once
// Takes back a colour change of one region in the uniform editor: the region's colour and its overlay-off flag.
// The first pair is applied next.

#include "undo/UndoAction.h"

#include <wx/colour.h>

class UniformEditorActions;
struct ModelPart;

class UAUniformColour : public UndoAction {
public:
    UAUniformColour(UniformEditorActions* panel, ModelPart* region, const wxColour& firstColour, bool firstOverlayOff,
        const wxColour& secondColour, bool secondOverlayOff);
    void HandleUndo() override;

private:
    UniformEditorActions* m_panel;
    ModelPart* m_region;
    wxColour m_firstColour;
    bool m_firstOverlayOff;
    wxColour m_secondColour;
    bool m_secondOverlayOff;
};
