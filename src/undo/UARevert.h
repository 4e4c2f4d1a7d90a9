#pragma once
// Takes back reverting performers to an earlier (or later) moment: for every subset the revert may touch it keeps
// a copy of the subset, the performers' places and which performers lacked the subset; redo records afresh and
// reverts again.

#include "undo/RevertSnapshot.h"
#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class UAMultipleUndos;

class UARevert : public UndoAction {
public:
    UARevert(const CountPosition& source, const CountPosition& target, const Group& group, bool stepThrough);
    ~UARevert() override;

    void Capture(const Group& group);
    void ResetRecords();
    void HandleUndo() override;

    int GetRecordedSubsetCount() const;
    const std::vector<RevertSnapshot>& GetSnapshots() const { return m_snapshots; }

private:
    std::vector<std::string> m_names;
    bool m_stepThrough;
    bool m_undoNext = true;
    CountPosition m_source;
    CountPosition m_target;
    std::unique_ptr<UAMultipleUndos> m_subsets;
    std::unique_ptr<UAMultipleUndos> m_moves;
    std::vector<RevertSnapshot> m_snapshots;
};
