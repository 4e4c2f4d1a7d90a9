#include "undo/UndoAction.h"

UndoAction::UndoAction(const wxString& typeName)
    : m_typeName(typeName)
{
}

UndoAction::~UndoAction() = default;
