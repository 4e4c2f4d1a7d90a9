#pragma once
// Takes back an edit of one page text box: with addOrRemove its creation or removal (the box goes back into its
// subset or out of it), otherwise a change of its settings or text (the stored copy and the live box swap).

#include "foundation/CountPosition.h"
#include "model/DrillTextCtrlObj.h"
#include "undo/UndoAction.h"

class UADrillTextCtrl : public UndoAction {
public:
    // present: the box is in its subset now (after an add, or before a change); false after a removal.
    UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool addOrRemove, bool present);
    UADrillTextCtrl(const DrillTextCtrlObj& box, const CountPosition& where, bool addOrRemove, bool present);
    void HandleUndo() override;

private:
    DrillTextCtrlObj m_copy;
    // The copy's text at the moment it was taken; the live text is the control's.
    wxString m_text;
    int m_set;
    int m_subset;
    bool m_addOrRemove;
    bool m_present;
};
