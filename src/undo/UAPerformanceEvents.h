#pragma once
// The count events of a group of performers over a range, recorded so that the first call adds them all back
// (after the set that held them was deleted) and the next removes them again.

#include "undo/UAMultipleUndos.h"

#include "foundation/CountRange.h"

#include <memory>

class CountPosition;
class Group;

class UAPerformanceEvents : public UndoAction {
public:
    UAPerformanceEvents(const CountPosition& start, const CountPosition& end, const Group& group);
    ~UAPerformanceEvents() override;

    void Capture(const Group& group);
    void HandleUndo() override { m_events->HandleUndo(); }
    int GetCount() const { return m_events->GetCount(); }

private:
    CountRange m_range;
    std::unique_ptr<UAMultipleUndos> m_events;
};
