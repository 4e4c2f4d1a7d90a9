#pragma once
// The timeline strip (or the music synchronisation dialog) as the timing undo actions see it: its zoom, the places
// of its set marks and their music times.

#include <vector>

namespace crv {

class UndoTimeline {
public:
    struct State {
        double zoom[2] = { 1.0, 1.0 };
        std::vector<int> setPositions;
        std::vector<int> setTimes;
        bool operator==(const State& o) const
        {
            return zoom[0] == o.zoom[0] && zoom[1] == o.zoom[1] && setPositions == o.setPositions
                && setTimes == o.setTimes;
        }
    };

    virtual ~UndoTimeline() = default;
    virtual State GetState() const = 0;
    virtual void SetState(const State& state) = 0;
    // Recompute the positions of sets and counts; follow the current position.
    virtual void CalculateSetAndCount() { }
    virtual void UpdateToCurrentPosition() { }
};

} // namespace crv
