#include "tools/framework/ToolPanelEditor.h"

#include "field/Gui.h"
#include "model/ViewsPort.h"
#include "undo/UndoSingleton.h"

ToolPanelEditor::ToolPanelEditor(wxWindow* parent)
    : ToolPanel(parent, true)
    , m_gui(Gui::GetInstance())
    , m_undo(std::make_unique<UndoSingleton>())
{
}

ToolPanelEditor::~ToolPanelEditor() = default;

bool ToolPanelEditor::CanRedo()
{
    return m_undo->CanRedo();
}

bool ToolPanelEditor::CanUndo()
{
    return m_undo->CanUndo();
}

bool ToolPanelEditor::Undo()
{
    m_undo->Undo();
    prv_AfterChange();
    return true;
}

bool ToolPanelEditor::Redo()
{
    m_undo->Redo();
    prv_AfterChange();
    return true;
}

void ToolPanelEditor::prv_AfterChange()
{
    UpdateToolDisplay();
    crv::ports::Views().RefreshViews();
}
