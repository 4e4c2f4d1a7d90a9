#include "timeline/UAScrollTimeline.h"

#include "timeline/TimelineModel.h"

UAScrollTimeline::UAScrollTimeline(crv::TimelineModel& model)
    : UndoAction("UndoAction")
    , m_model(model)
    , m_scrollOffset(model.GetScrollOffset())
{
}

void UAScrollTimeline::HandleUndo()
{
    const int live = m_model.GetScrollOffset();
    m_model.SetScrollOffset(m_scrollOffset);
    m_scrollOffset = live;
    m_model.CalculateSetAndCount();
}
