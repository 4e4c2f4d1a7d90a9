#pragma once
// Two moments of the drill (start and end) with an active end that the user drags, a reorder lock and the
// playback-range locks of each end.

#include "foundation/CountPosition.h"

class CountRange {
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;

    // Both ends at set 1, count 0, subset 0; the end is active; unlocked; subsets merged; no end locked.
    CountRange();
    virtual ~CountRange() = default;
    CountRange(const CountRange&) = default;
    CountRange& operator=(const CountRange&) = default;

    CountPosition GetStart() const { return m_start; }
    CountPosition GetEnd() const { return m_end; }
    // Copy a position in; the range is not reordered.
    void SetStart(const CountPosition& position) { m_start = position; }
    void SetEnd(const CountPosition& position) { m_end = position; }
    // The ends in place, for the timeline's marker rectangles.
    CountPosition* GetStartPosition() { return &m_start; }
    CountPosition* GetEndPosition() { return &m_end; }

    // 0 start, 1 end.
    void SelectEnd(int end);
    int GetActiveEnd() const { return m_activeEnd; }
    CountPosition* GetActivePosition() { return m_activeEnd == kStart ? &m_start : &m_end; }
    // Moves the active end (CountPosition::Set), then Normalize.
    void SetActiveEnd(int set, int count, int subset);
    // Unless locked or the ends are equal: when the end lies before the start (by set, then count), swaps them
    // and makes the other end active.
    void Normalize();

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void SetSubsetsMerged(bool merged) { m_subsetsMerged = merged; }
    bool GetSubsetsMerged() const { return m_subsetsMerged; }
    void SetStartLocked(bool locked) { m_startLocked = locked; }
    void SetEndLocked(bool locked) { m_endLocked = locked; }
    bool IsStartLocked() const { return m_startLocked; }
    bool IsEndLocked() const { return m_endLocked; }

protected:
    CountPosition m_start;
    CountPosition m_end;
    int m_activeEnd = kEnd;
    bool m_locked = false;
    bool m_subsetsMerged = true;
    bool m_startLocked = false;
    bool m_endLocked = false;
};
