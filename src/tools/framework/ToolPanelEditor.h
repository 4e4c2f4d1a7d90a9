#pragma once
// The base of the editor tools' panels: their edits go on a private undo stack, which the frame's Undo and Redo
// use while an editor is current, so they never mix with the drill's history.

#include "widgets/ToolPanel.h"

#include <memory>

class Gui;
class UndoSingleton;

class ToolPanelEditor : public ToolPanel {
public:
    explicit ToolPanelEditor(wxWindow* parent);
    ~ToolPanelEditor() override;

    bool CanRedo() override;
    bool CanUndo() override;
    bool HasLocalUndo() override { return true; }
    // Always true, also on an empty stack, so the frame never falls back to the drill's undo stack.
    bool Undo() override;
    bool Redo() override;

    UndoSingleton& GetUndoStack() { return *m_undo; }
    Gui* GetCanvasModel() const { return m_gui; }

private:
    void prv_AfterChange();

    Gui* m_gui = nullptr;
    // Owned by the panel: a reopened editor starts with an empty history and the old one is freed.
    std::unique_ptr<UndoSingleton> m_undo;
};
