#pragma once
// Base of every undoable change: built before the change so it captures the state about to be replaced, then
// HandleUndo swaps that state with the live one, so one call undoes and the next redoes.

#include <wx/string.h>

class UndoAction {
public:
    explicit UndoAction(const wxString& typeName = "UndoAction");
    virtual ~UndoAction();
    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

    // Exchanges the captured state with the live state.
    virtual void HandleUndo() = 0;

    const wxString& GetTypeName() const { return m_typeName; }
    void SetTypeName(const wxString& name) { m_typeName = name; }

private:
    wxString m_typeName;
};
