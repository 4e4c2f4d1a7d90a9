#include "undo/UAUniformTextureChange.h"

#include "undo/UniformEditorActions.h"

UAUniformTextureChange::UAUniformTextureChange(UniformEditorActions* panel, const wxString& uniformName)
    : UndoAction("UAUniformTextureChange")
    , m_panel(panel)
    , m_uniformName(uniformName)
{
}

void UAUniformTextureChange::HandleUndo()
{
    m_panel->LoadRegionTexturesFromUniform(m_uniformName);
}
