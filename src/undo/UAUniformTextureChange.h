#pragma once
// Reloads the uniform editor's current region's texture and shape from a named uniform.

#include "undo/UndoAction.h"

#include <wx/string.h>

class UniformEditorActions;

class UAUniformTextureChange : public UndoAction {
public:
    UAUniformTextureChange(UniformEditorActions* panel, const wxString& uniformName);
    void HandleUndo() override;

private:
    UniformEditorActions* m_panel;
    wxString m_uniformName;
};
