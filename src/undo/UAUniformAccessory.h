#pragma once
// Takes back putting on or taking off the accessory of one kind in the uniform editor's preview. The first
// (name, accessory) pair is applied next; the name "None" with no accessory stands for none.

#include "undo/UndoAction.h"

#include <wx/string.h>

class UniformEditorActions;
struct ModelPart;

class UAUniformAccessory : public UndoAction {
public:
    UAUniformAccessory(UniformEditorActions* panel, const wxString& type, const wxString& firstName, ModelPart* first,
        const wxString& secondName, ModelPart* second);
    void HandleUndo() override;

private:
    UniformEditorActions* m_panel;
    wxString m_type;
    wxString m_firstName;
    ModelPart* m_first;
    wxString m_secondName;
    ModelPart* m_second;
};
