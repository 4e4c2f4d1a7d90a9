#pragma once
// Takes back a smoothing of paths over a range: one path action per subset from the start up to the end.

#include "undo/UAMultipleUndos.h"

class CountPosition;
class Group;

class UASmoothPaths : public UndoAction {
public:
    UASmoothPaths(const CountPosition& start, const CountPosition& end, const Group& group);
    void HandleUndo() override { m_paths.HandleUndo(); }
    int GetCount() const { return m_paths.GetCount(); }

private:
    UAMultipleUndos m_paths;
};
