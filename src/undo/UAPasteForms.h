#pragma once
// Takes back the creation, pasting or deletion of forms: keeps copies of the forms and removes them from their
// subset or adds them back, flipping which way the next call goes.

#include "undo/UndoAction.h"

#include <map>
#include <memory>
#include <string>

class FormPod;

class UAPasteForms : public UndoAction {
public:
    // present: the forms are in the drill now (pasted or created); false when they were just deleted.
    UAPasteForms(int set, int subset, const FormPod& forms, bool present);
    ~UAPasteForms() override;

    // The set list deletes the selected forms of the current subset without an undo step of its own: whoever
    // deletes them records, just before, the step that puts them back. Nothing is recorded when none is selected.
    static void RecordDeletionOfSelectedForms();

    void SetForms(const FormPod& forms);
    void HandleUndo() override;
    bool IsPresent() const { return m_present; }

private:
    void prv_Remove();
    void prv_AddBack();

    int m_set;
    int m_subset;
    bool m_present;
    std::unique_ptr<FormPod> m_forms;
    // Whether each form (by name) was a live form of the drill; copies lose the flag, the forms put back regain it.
    std::map<std::string, bool> m_live;
};
