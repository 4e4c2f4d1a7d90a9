#pragma once
// Takes back a change of the performers' label font.

#include "undo/UndoAction.h"

#include <wx/font.h>

class UAPerformerLabelFont : public UndoAction {
public:
    explicit UAPerformerLabelFont(const wxFont& font);
    void HandleUndo() override;

private:
    wxFont m_font;
};
