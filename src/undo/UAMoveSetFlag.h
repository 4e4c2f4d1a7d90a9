#pragma once
// Takes back moving a set's start in the music (its flag on the timeline) or changing its tempo: the timeline's
// zoom, set positions and set times, and the tempo and counts of the set and of the set after it.

#include "model/UndoTimeline.h"
#include "undo/UndoAction.h"

class UAMoveSetFlag : public UndoAction {
public:
    // The timeline is borrowed (may be null: then only tempo and counts are kept).
    UAMoveSetFlag(crv::UndoTimeline* timeline, int set);
    void HandleUndo() override;

private:
    struct SetTiming {
        bool taken = false;
        float tempo = -1.0f;
        int counts = 0;
    };
    static SetTiming prv_Read(int set);

    crv::UndoTimeline* m_timeline;
    int m_set;
    SetTiming m_timing[2];
    crv::UndoTimeline::State m_state;
};
