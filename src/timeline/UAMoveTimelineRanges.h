#pragma once
// Takes back dragging an end of the playback range or of the tools' count range on the timeline strip: both
// ranges (their ends, active ends and end locks) as they were at the press.

#include "foundation/CountRange.h"
#include "undo/UndoAction.h"

namespace crv {
class TimelineModel;
}

class UAMoveTimelineRanges : public UndoAction {
public:
    explicit UAMoveTimelineRanges(crv::TimelineModel& model);
    void HandleUndo() override;
    // An end of either range lies elsewhere in the model now (the drag moved it).
    bool Differs() const;

private:
    crv::TimelineModel& m_model;
    CountRange m_playback;
    CountRange m_count;
};
