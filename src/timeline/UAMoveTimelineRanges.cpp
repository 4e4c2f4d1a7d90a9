#include "timeline/UAMoveTimelineRanges.h"

#include "timeline/TimelineModel.h"
#include "timeline/TimelineView.h"

#include <utility>

namespace {

// A press on a marker locks its end without moving it: that alone is no step of its own.
bool SameEnds(const CountRange& a, const CountRange& b)
{
    return a.GetStart() == b.GetStart() && a.GetEnd() == b.GetEnd();
}

} // namespace

UAMoveTimelineRanges::UAMoveTimelineRanges(crv::TimelineModel& model)
    : UndoAction("UndoAction")
    , m_model(model)
    , m_playback(model.CopyPlaybackRange())
    , m_count(model.GetCountRange())
{
}

bool UAMoveTimelineRanges::Differs() const
{
    return !SameEnds(m_playback, m_model.CopyPlaybackRange()) || !SameEnds(m_count, m_model.GetCountRange());
}

void UAMoveTimelineRanges::HandleUndo()
{
    // The marker rectangles are placed again from the restored ends.
    std::swap(m_playback, m_model.GetPlaybackRange());
    std::swap(m_count, m_model.GetCountRange());
    m_model.UpdateRangeMarkers(m_model.GetPlaybackRange());
    m_model.UpdateRangeMarkers(m_model.GetCountRange());
    if (crv::TimelineView* view = m_model.GetView())
        view->RefreshStrip(false);
}
