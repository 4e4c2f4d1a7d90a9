#pragma once
// Takes back switching performers: the group's places and paths over a range were rotated by an offset; the
// rotation by (members - offset) undoes it, and the next call rotates back.

#include "undo/UndoAction.h"

#include "foundation/CountRange.h"

#include <string>
#include <vector>

class Group;

class UASwitchPerformers : public UndoAction {
public:
    UASwitchPerformers(const CountPosition& start, const CountPosition& end, const Group& group, int offset);
    void HandleUndo() override;
    int GetOffset() const { return m_offset; }

private:
    std::vector<std::string> m_names;
    int m_offset;
    CountRange m_range;
};
