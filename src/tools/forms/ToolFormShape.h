#pragma once
// A form tool that creates and edits one form of its shape (line, arc, circle, ...): it holds that form as its
// current form besides the subset that owns it, hands it to its panel, and offers the steps every such tool
// shares: starting a new form, taking a form chosen in the field view, recording edits for undo, and the
// creating press's adding, undo record and simulated pick.

#include "tools/forms/ToolForm.h"

#include <memory>
#include <string>

class Form;

class ToolFormShape : public ToolForm {
public:
    ~ToolFormShape() override;

    int GetToolId() const { return m_toolId; }
    // The current form; empty when the tool holds none.
    const std::shared_ptr<Form>& GetForm() const { return m_form; }

    // Drops the current form and waits for the press that creates the next one.
    virtual void StartNewForm();
    // Makes the form current; an unfinished form (still being created) that it replaces leaves its subset. A form
    // of another kind is refused, so the tool's form is always of its own kind.
    virtual void SetForm(const std::shared_ptr<Form>& form);
    // True when the tool holds a form that is still selected; otherwise the tool lets go of the form.
    bool HasEditableForm();
    // Records the current form as it is now, before a panel edit changes it.
    virtual void CommitFormChange();
    // Lets go of the form when it is the current one (the form was deactivated in the field view).
    void ReleaseForm(const std::string& formName);
    void ResetForm() override;

protected:
    // formType: the FormType of the forms the tool makes and edits.
    ToolFormShape(int toolId, int formType, const char* keyHintContext);

    // Holds a form that the creating press is making: no refresh and no change of the creating state yet.
    void prv_HoldNewForm(const std::shared_ptr<Form>& form) { m_form = form; }
    // Adds a new form to the current set's current subset, which names and selects it; false when it could not.
    static bool prv_AddToCurrentSet(const std::shared_ptr<Form>& form);
    // One undo step that takes the new form out of its subset again.
    static void prv_RecordCreation(const std::shared_ptr<Form>& form);
    // Picks control point 1 of the newest form of the current subset as a click would, so the drag that follows
    // the creating press moves it.
    static void prv_PickNewestForm();

private:
    std::shared_ptr<Form> m_form;
    const int m_toolId;
    const int m_formType;
    const char* const m_keyHintContext;
};
