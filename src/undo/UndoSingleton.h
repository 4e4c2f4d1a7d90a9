#pragma once
// An undo history: the undo list (newest last), the redo list and the saved mark. One process-wide instance holds
// the drill's history; editors and dialogs own private instances for changes that are theirs alone.

#include "undo/UndoAction.h"

#include <memory>
#include <vector>

class UndoSingleton {
public:
    // At most this many actions stay on the undo list.
    static constexpr int kMaxUndo = 100;

    static UndoSingleton& GetInstance();
    static void DestroyInstance();

    UndoSingleton();
    ~UndoSingleton();
    UndoSingleton(const UndoSingleton&) = delete;
    UndoSingleton& operator=(const UndoSingleton&) = delete;

    // Records an action whose change has been made; the stack owns it. A null action is refused with a log line.
    void AddUndo(UndoAction* action);
    void AddUndo(std::unique_ptr<UndoAction> action);
    // Forgets the newest action without running it, when it is the given one (its change was taken back by other
    // means); false, and nothing changes, otherwise.
    bool DropNewest(const UndoAction* action);
    void Undo();
    void Redo();
    // Deletes every action and marks the empty state saved.
    void Clear();

    void SetSaved(bool saved);
    // A change that no undo step can take back (such as deleting performers): no walk along the lists gets back
    // to the saved state, so the drill counts as unsaved until it is saved again.
    void MarkChanged();
    bool IsSaved() const { return m_atSaved; }
    // Undoes or redoes back to the saved mark, as far as the lists allow.
    void RevertToSaved();

    bool CanUndo() const { return !m_undoList.empty(); }
    bool CanRedo() const { return !m_redoList.empty(); }
    int GetUndoCount() const { return static_cast<int>(m_undoList.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redoList.size()); }
    int GetSavedIndex() const { return m_savedIndex; }
    // Borrowed; 0 is the oldest; null outside the list.
    UndoAction* GetUndoAt(int index) const;

private:
    static UndoSingleton& prv_GetInstance();
    void prv_UpdateSaved() { m_atSaved = GetUndoCount() == m_savedIndex; }

    std::vector<std::unique_ptr<UndoAction>> m_redoList;
    std::vector<std::unique_ptr<UndoAction>> m_undoList;
    bool m_atSaved = true;
    int m_savedIndex = 0;
};
