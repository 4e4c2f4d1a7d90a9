#include "undo/UAMultipleUndos.h"

UAMultipleUndos::UAMultipleUndos()
    : UndoAction("UndoAction")
{
}

UAMultipleUndos::UAMultipleUndos(UndoAction* action)
    : UAMultipleUndos(std::unique_ptr<UndoAction>(action))
{
}

UAMultipleUndos::UAMultipleUndos(std::unique_ptr<UndoAction> action)
    : UAMultipleUndos()
{
    AddUndo(std::move(action));
}

UAMultipleUndos::UAMultipleUndos(std::vector<std::unique_ptr<UndoAction>> actions)
    : UAMultipleUndos()
{
    for (auto& a : actions)
        AddUndo(std::move(a));
}

UAMultipleUndos::~UAMultipleUndos() = default;

void UAMultipleUndos::AddUndo(UndoAction* action)
{
    AddUndo(std::unique_ptr<UndoAction>(action));
}

void UAMultipleUndos::AddUndo(std::unique_ptr<UndoAction> action)
{
    if (action)
        m_children.push_back(std::move(action));
}

UndoAction* UAMultipleUndos::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

void UAMultipleUndos::HandleUndo()
{
    if (!m_nextIsRedo) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if (*it)
                (*it)->HandleUndo();
    } else {
        for (auto& child : m_children)
            if (child)
                child->HandleUndo();
    }
    m_nextIsRedo = !m_nextIsRedo;
}
