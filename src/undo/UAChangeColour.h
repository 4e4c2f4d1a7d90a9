#pragma once
// Takes back a change of one canvas colour (401 to 404, 409, or a stored page colour 411 to 413).

#include "undo/UndoAction.h"

#include <wx/colour.h>

class Gui;

class UAChangeColour : public UndoAction {
public:
    // Without a canvas model (id 0) it captures nothing and does nothing: a slot to be overwritten.
    UAChangeColour(int colourId = 0, Gui* canvas = nullptr);
    void HandleUndo() override;

    int GetColourId() const { return m_colourId; }
    const wxColour& GetColour() const { return m_colour; }

private:
    wxColour m_colour;
    int m_colourId;
    Gui* m_canvas;
};
