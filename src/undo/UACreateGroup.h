#pragma once
// Takes back the creation or deletion of a group: removes it from its group list, keeping a copy, or adds the
// copy back under its name.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Group;
class Groups;

class UACreateGroup : public UndoAction {
public:
    // exists: the group was just created and is in the list; false: it is about to be deleted.
    UACreateGroup(Groups* groups, Group* group, bool exists);
    ~UACreateGroup() override;
    void HandleUndo() override;
    bool Exists() const { return m_exists; }

private:
    Groups* m_groups;
    // The group is found again by name: the list owns it while it exists, and may replace the object.
    std::string m_name;
    std::unique_ptr<Group> m_copy;
    bool m_exists;
};
