#include "undo/UAUniformTextureLoad.h"

#include "undo/UniformEditorActions.h"

#include <utility>

UAUniformTextureLoad::UAUniformTextureLoad(UniformEditorActions* panel, ModelPart* region, const wxString& firstFolder,
    const wxString& secondFolder, const wxString& firstFile, const wxString& secondFile, bool shape)
    : UndoAction("UAUniformTextureLoad")
    , m_panel(panel)
    , m_region(region)
    , m_firstFolder(firstFolder)
    , m_secondFolder(secondFolder)
    , m_firstFile(firstFile)
    , m_secondFile(secondFile)
    , m_shape(shape)
{
}

void UAUniformTextureLoad::HandleUndo()
{
    // A region that had no image before cannot get "none" back: the load of the empty name fails and the
    // region keeps its image; the exchange still happens so a redo loads the image again.
    m_panel->LoadTexture(m_firstFolder, m_firstFile, m_region, m_shape);
    std::swap(m_firstFolder, m_secondFolder);
    std::swap(m_firstFile, m_secondFile);
}
