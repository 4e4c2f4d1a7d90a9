#pragma once
// Takes back hiding or showing performers: hides or shows the named performers, flipping each call.

#include "undo/UndoAction.h"

#include <string>
#include <vector>

class Group;

class UAHide : public UndoAction {
public:
    // hideNext: the next call hides the performers (they are shown now).
    UAHide(const Group& group, bool hideNext);
    void HandleUndo() override;

private:
    std::vector<std::string> m_names;
    bool m_hideNext;
};
