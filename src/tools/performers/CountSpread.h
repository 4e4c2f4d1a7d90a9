#pragma once
// Where each member of a selection gets its count event when a change is spread over the timeline's count range:
// the first member at the range's start, the last at its end, the others evenly between in selection order. The
// whole part of a member's share gives its set and count, the fraction its delay.

#include "foundation/CountPosition.h"

class Group;

class CountSpread {
public:
    // Over the timeline's count range, for the members of the selection.
    explicit CountSpread(const Group& selection);
    // Over the range from start to end, for that many members.
    CountSpread(const CountPosition& start, const CountPosition& end, int members);

    // The set (from 1), the count from the start of that set and the delay (0 up to below 1) of the member at the
    // index. A position past the end of the drill's last set is held on that set's last count without delay.
    void GetPosition(int index, int& set, int& count, float& delay) const;

    float GetStep() const { return m_step; }
    const CountPosition& GetStart() const { return m_start; }

private:
    CountPosition m_start;
    float m_step = 0.0f;
};
