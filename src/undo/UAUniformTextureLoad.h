#pragma once
// Takes back loading an image into a region's texture or shape (alpha) map in the uniform editor. The first
// (folder, file name) pair is loaded next; the shape flag stays.

#include "undo/UndoAction.h"

#include <wx/string.h>

class UniformEditorActions;
struct ModelPart;

class UAUniformTextureLoad : public UndoAction {
public:
    UAUniformTextureLoad(UniformEditorActions* panel, ModelPart* region, const wxString& firstFolder,
        const wxString& secondFolder, const wxString& firstFile, const wxString& secondFile, bool shape);
    void HandleUndo() override;

private:
    UniformEditorActions* m_panel;
    ModelPart* m_region;
    wxString m_firstFolder, m_secondFolder;
    wxString m_firstFile, m_secondFile;
    bool m_shape;
};
