#pragma once
// Takes back one edit of a named group (its creation, deletion, renaming or recolouring) in the drill-wide group
// list or in one subset's list. The list and the group are found again at each call, by the list's place and the
// group's present name, so the action holds no pointer that a later undo or redo could leave dangling, and an
// undone deletion puts the group back at its place in the order.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Group;
class Groups;

class UAGroupEdit : public UndoAction {
public:
    // Where the group lives: the performer list's drill-wide groups, or the groups of one subset.
    struct Place {
        bool permanent = true;
        int set = 0;
        int subset = 0;
    };

    // The group of that name was just created.
    static std::unique_ptr<UAGroupEdit> Created(const Place& place, const std::string& name);
    // The group is about to be changed (name, colour) or deleted; FollowName gives its name after a rename.
    static std::unique_ptr<UAGroupEdit> Before(const Place& place, const Group& group);

    ~UAGroupEdit() override;
    void FollowName(const std::string& name) { m_liveName = name; }
    void HandleUndo() override;

    // The list at the place; null when that subset no longer exists.
    static Groups* Resolve(const Place& place);

private:
    explicit UAGroupEdit(const Place& place);

    Place m_place;
    // Name of the group as it is in the list now (when it is there).
    std::string m_liveName;
    // The state to bring back: null when the undo removes the live group.
    std::unique_ptr<Group> m_saved;
    int m_index = -1;
};
