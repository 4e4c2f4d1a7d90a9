#include "undo/UAUniformAccessory.h"

#include "undo/UniformEditorActions.h"

#include <utility>

UAUniformAccessory::UAUniformAccessory(UniformEditorActions* panel, const wxString& type, const wxString& firstName,
    ModelPart* first, const wxString& secondName, ModelPart* second)
    : UndoAction("UAUniformAccessory")
    , m_panel(panel)
    , m_type(type)
    , m_firstName(firstName)
    , m_first(first)
    , m_secondName(secondName)
    , m_second(second)
{
}

void UAUniformAccessory::HandleUndo()
{
    if (m_firstName == "None" || !m_first)
        m_panel->DetachAccessory(m_type);
    else
        m_panel->AttachAccessory(m_first);
    std::swap(m_firstName, m_secondName);
    std::swap(m_first, m_second);
}
