#pragma once
// Several actions recorded as one step: undone last first, redone in recording order.

#include "undo/UndoAction.h"

#include <memory>
#include <vector>

class UAMultipleUndos : public UndoAction {
public:
    UAMultipleUndos();
    // Takes ownership of the action (null is ignored).
    explicit UAMultipleUndos(UndoAction* action);
    explicit UAMultipleUndos(std::unique_ptr<UndoAction> action);
    // Takes ownership of every action of the list, in its order.
    explicit UAMultipleUndos(std::vector<std::unique_ptr<UndoAction>> actions);
    ~UAMultipleUndos() override;

    // Appends the action as the last child; null is ignored.
    void AddUndo(UndoAction* action);
    void AddUndo(std::unique_ptr<UndoAction> action);
    void HandleUndo() override;

    int GetCount() const { return static_cast<int>(m_children.size()); }
    UndoAction* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<UndoAction>> m_children;
    bool m_nextIsRedo = false;
};
