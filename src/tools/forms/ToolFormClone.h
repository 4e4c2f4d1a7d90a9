#pragma once
// The clone form tool (815): every left click in the field view appends a control point to a clone form until
// point setting is finished from the panel; the form repeats those points as shifted and turned copies, which the
// panel sets. A new clone belongs to the drill from its first point on, recorded as one undo step that takes the
// whole form back; changes made while its points are still being set belong to that step. A clone that is left
// unfinished goes again, with its step.

#include "tools/forms/ToolFormShape.h"

class FormClone;
class ToolFClPanel;
class UndoAction;

class ToolFormClone : public ToolFormShape {
public:
    ToolFormClone();
    ~ToolFormClone() override;

    // Opening the tool always begins a new clone form.
    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    bool OnLeftDown(VECTOR3& point) override;
    // Busy while control points are being set.
    bool IsBusy() override { return IsCreating(); }

    void StartNewForm() override;
    void SetForm(const std::shared_ptr<Form>& form) override;
    // Nothing is recorded for a change of a clone still being made: undoing its creation takes the change back too.
    void CommitFormChange() override;
    // Ends point setting: a clone without points is dropped, any other gets its dots.
    void FinishSettingPoints();
    // Further clicks append control points to the current (finished) form, recorded as one change of it.
    void AddNewDots();

    std::shared_ptr<FormClone> GetClone() const;
    // True while the current form is a new clone whose points are still being set.
    bool IsSettingNewForm() const { return m_unfinished; }

private:
    // Whether the unfinished clone's creation step is still on the undo list.
    bool prv_CreationRecorded() const;
    void prv_HoldNewClone();
    // Marks the drill changed for a change of the form that no undo step of its own records.
    void prv_NoteUnrecordedChange();
    void prv_Redraw();

    ToolFClPanel* m_clonePanel = nullptr;
    // The unfinished clone's creation step (compared, never used: it may be gone); null before its first point.
    const UndoAction* m_creation = nullptr;
    bool m_unfinished = false;
    // Points appended to a finished form: recorded as a change of the form at the first of them.
    bool m_extending = false;
    bool m_extensionRecorded = false;
};
