#pragma once
// Takes back a whole session of the music synchronisation dialog in one step: every set's music time, tempo and
// counts, and whether the timeline follows the music, as they were when the dialog opened.

#include "model/UndoTimeline.h"
#include "undo/UndoAction.h"

#include <vector>

namespace crv {
class TimelineModel;
}

class UASetTiming : public UndoAction {
public:
    // Captures the timing now; the timeline is borrowed and outlives the action.
    explicit UASetTiming(crv::TimelineModel& timeline);
    void HandleUndo() override;
    // The timing differs from the captured one (an unchanged session records no step).
    bool Changed() const;

private:
    struct Timing {
        crv::UndoTimeline::State state;
        bool musicLoaded = false;
        std::vector<float> tempos;
        std::vector<int> counts;
        bool operator==(const Timing& o) const
        {
            return state.setTimes == o.state.setTimes && musicLoaded == o.musicLoaded && tempos == o.tempos
                && counts == o.counts;
        }
    };
    Timing prv_Read() const;
    void prv_Write(const Timing& timing);

    crv::TimelineModel& m_timeline;
    Timing m_timing;
};
