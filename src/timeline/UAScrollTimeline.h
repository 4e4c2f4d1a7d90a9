#pragma once
// Takes back the scrolling that dragging the first set's flag through the music does: the strip's scroll offset
// as it was at the press. The set positions of the drill file follow the scroll offset, so without it an undone
// drag would not give back the drill it started from.

#include "undo/UndoAction.h"

namespace crv {
class TimelineModel;
}

class UAScrollTimeline : public UndoAction {
public:
    explicit UAScrollTimeline(crv::TimelineModel& model);
    void HandleUndo() override;

private:
    crv::TimelineModel& m_model;
    int m_scrollOffset;
};
