#pragma once
// Takes back an edit of a group: its members, name, description, colour and flags are exchanged with a copy.

#include "undo/UndoAction.h"

#include <memory>

class Group;
class ObjectGroup;

class UAChangeGroup : public UndoAction {
public:
    // The group is borrowed and must outlive the action (the groups tool keeps it in its group list).
    explicit UAChangeGroup(Group* group);
    ~UAChangeGroup() override;
    void HandleUndo() override;

private:
    Group* m_group;
    std::unique_ptr<ObjectGroup> m_copy;
};
