#include "tools/forms/ToolFormClone.h"

#include "field/Gui.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "foundation/VectorFunctions.h"
#include "frame/DrillFrame.h"
#include "frame/KeyHintSingleton.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "tools/forms/ToolFClPanel.h"
#include "undo/UndoSingleton.h"

ToolFormClone::ToolFormClone()
    : ToolFormShape(crv::code::FORM_CLONE_TOOL, FORM_CLONE, "Clone")
{
}

ToolFormClone::~ToolFormClone()
{
    // Here, not in the base, so that an unfinished clone leaves the drill with its creation step.
    SetForm(nullptr);
}

ToolPanel* ToolFormClone::MakePanel(wxWindow* mainFrame)
{
    m_clonePanel = new ToolFClPanel(mainFrame, this);
    return m_clonePanel;
}

void ToolFormClone::OnPanelMade()
{
    StartNewForm();
}

std::shared_ptr<FormClone> ToolFormClone::GetClone() const
{
    return std::dynamic_pointer_cast<FormClone>(GetForm());
}

void ToolFormClone::prv_HoldNewClone()
{
    prv_HoldNewForm(std::make_shared<FormClone>());
    m_creation = nullptr;
    m_unfinished = true;
}

void ToolFormClone::StartNewForm()
{
    if (m_clonePanel)
        m_clonePanel->ShowSettingPoints(true, true);
    // The form being replaced is let go; an unfinished one leaves the drill rather than stay half made.
    SetForm(nullptr);
    prv_HoldNewClone();
    StartCreating();
    KeyHintSingleton::GetInstance()->SetToolContext("Clone");
    Tool::UpdateToolDisplay();
}

bool ToolFormClone::prv_CreationRecorded() const
{
    if (!m_creation)
        return false;
    const UndoSingleton& undo = UndoSingleton::GetInstance();
    for (int i = undo.GetUndoCount() - 1; i >= 0; --i)
        if (undo.GetUndoAt(i) == m_creation)
            return true;
    return false;
}

bool ToolFormClone::OnLeftDown(VECTOR3& point)
{
    const std::shared_ptr<FormClone> clone = GetClone();
    if (!clone || !IsCreating())
        return true;
    const VECTOR3 snapped = Gui::GetInstance()->SnapToGrid(point);
    DebugPrintVector3("CONTROL POINT", snapped);
    if (m_extending && !m_extensionRecorded) {
        ToolFormShape::CommitFormChange();
        m_extensionRecorded = true;
    }
    clone->AddControlPoint(snapped);
    if (m_unfinished && clone->GetBezier()->GetNumberOfNodes() == 1 && prv_AddToCurrentSet(clone)) {
        prv_RecordCreation(clone);
        const UndoSingleton& undo = UndoSingleton::GetInstance();
        m_creation = undo.GetUndoAt(undo.GetUndoCount() - 1);
    } else {
        prv_NoteUnrecordedChange();
    }
    Tool::UpdateToolDisplay();
    prv_Redraw();
    return true;
}

void ToolFormClone::FinishSettingPoints()
{
    if (m_clonePanel)
        m_clonePanel->ShowSettingPoints(false, true);
    StopCreating();
    // A finished form given no further point is left as it was.
    const bool changes = m_unfinished || m_extensionRecorded;
    // Never added to the drill: nothing there to finish.
    const bool outside = m_unfinished && !prv_CreationRecorded();
    std::shared_ptr<FormClone> clone = GetClone();
    if (clone && changes && !outside) {
        clone->FinishCreation();
        prv_NoteUnrecordedChange();
        DrillSetListSingleton::GetInstance().UpdateRotateWidget(true, true);
    }
    m_unfinished = false;
    m_extending = false;
    m_extensionRecorded = false;
    m_creation = nullptr;
    if (clone && outside)
        prv_HoldNewForm(nullptr);
    Tool::UpdateToolDisplay();
    prv_Redraw();
}

void ToolFormClone::AddNewDots()
{
    if (!HasEditableForm())
        return;
    if (m_clonePanel)
        m_clonePanel->ShowSettingPoints(true, false);
    if (!m_unfinished && !m_extending) {
        m_extending = true;
        m_extensionRecorded = false;
    }
    StartCreating();
}

void ToolFormClone::SetForm(const std::shared_ptr<Form>& form)
{
    // The base refuses a form of another kind and leaves everything as it is.
    if (form && form->GetType() != FORM_CLONE) {
        ToolFormShape::SetForm(form);
        return;
    }
    // Without its creation step on the undo list the clone is not in the drill, or that step is being undone
    // (which takes the clone out itself, keeping it for the redo).
    const std::shared_ptr<Form> current = GetForm();
    if (form != current && m_unfinished && current && prv_CreationRecorded()) {
        DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
        if (DrillSet* set = sets.GetDrillSetAt(-1))
            set->RemoveFormByName(current->GetName());
        // A form handed in keeps its selection, so that the tool edits it.
        if (!form)
            sets.DeSelectAllForms(std::string());
        UndoSingleton::GetInstance().DropNewest(m_creation);
    }
    m_unfinished = false;
    m_extending = false;
    m_extensionRecorded = false;
    m_creation = nullptr;
    // Stopped here so that the base does not take a finished form, being given more points, for an unfinished one.
    StopCreating();
    ToolFormShape::SetForm(form);
}

void ToolFormClone::CommitFormChange()
{
    if (!m_unfinished) {
        ToolFormShape::CommitFormChange();
        return;
    }
    prv_NoteUnrecordedChange();
}

void ToolFormClone::prv_NoteUnrecordedChange()
{
    // The new clone's own step takes the change back with it; a save made since no longer shows the drill.
    UndoSingleton& undo = UndoSingleton::GetInstance();
    const bool inDrill = !m_unfinished || prv_CreationRecorded();
    if (inDrill && undo.IsSaved())
        undo.MarkChanged();
}

void ToolFormClone::prv_Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}
