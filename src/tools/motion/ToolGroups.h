#pragma once
// The groups tool: no overlay and no field clicks; it holds the group its panel shows and edits. A group of a
// drill list is never held by pointer: the tool keeps its name and place and looks it up at each use, so an undo
// or redo that removes or replaces the group leaves the tool without a current group instead of a dangling one.
// Instrument groups, forms and tree branches are held as private copies.

#include "tools/framework/Tool.h"
#include "undo/UAGroupEdit.h"

#include <memory>
#include <string>

class Group;
class PerformerGroup;
class ToolGRPanel;

class ToolGroups : public Tool {
public:
    ToolGroups();
    ~ToolGroups() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void OnSelectionCleared() override;

    bool HasCurrentGroup() const { return GetCurrentGroup() != nullptr; }
    // The current group, looked up again in its list when it is a drill's group; null when there is none.
    Group* GetCurrentGroup() const;
    bool IsCurrentGroupOwned() const { return m_owned != nullptr; }
    // Where the current group lives in the drill (meaningful only when it is not owned).
    const UAGroupEdit::Place& GetCurrentPlace() const { return m_place; }

    // Permanent: an instrument group wins over a user group of the name; otherwise a form wins over a set group.
    void SetCurrentGroup(const std::string& name, bool permanent);
    // Holds a copy of the group (none when it is empty); the caller keeps the group.
    void SetCurrentGroupCopy(const Group* group);
    // The current drill group was renamed: follow it.
    void FollowCurrentName(const std::string& name);

    // A new group that copies the first group of that name found as SetCurrentGroup finds it; empty when none.
    std::unique_ptr<PerformerGroup> GetGroupByName(const std::string& name, bool permanent) const;
    bool IsAForm(const std::string& name) const;

private:
    void prv_Release();
    void prv_Own(const Group& source);

    std::unique_ptr<PerformerGroup> m_owned;
    // The borrowed group: its name (empty for none) and its list.
    std::string m_name;
    UAGroupEdit::Place m_place;
};
