#pragma once
// Takes back a change of one form's shape and dots: the form is found by name in its subset and its content is
// exchanged with a copy, so the live form object stays the same.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Form;

class UAChangeForm : public UndoAction {
public:
    // Records the form in the current set and its current subset.
    explicit UAChangeForm(const std::shared_ptr<Form>& form);
    ~UAChangeForm() override;

    void Capture(const std::shared_ptr<Form>& form);
    void HandleUndo() override;

private:
    static void prv_RelinkPerformers(Form& now, const Form& before);

    std::string m_formName;
    std::shared_ptr<Form> m_snapshot;
    int m_set = 1;
    int m_subset = 0;
};
