#include "undo/UAPerformanceEvents.h"

#include "model/Group.h"
#include "model/Performer.h"
#include "motion/CountControl.h"
#include "motion/CountObject.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UndoModelOps.h"

UAPerformanceEvents::UAPerformanceEvents(const CountPosition& start, const CountPosition& end, const Group& group)
    : UndoAction("UndoAction")
    , m_events(std::make_unique<UAMultipleUndos>())
{
    m_range.SetSubsetsMerged(false);
    m_range.SetStart(start);
    m_range.SetEnd(end);
    m_range.Normalize();
    Capture(group);
}

UAPerformanceEvents::~UAPerformanceEvents() = default;

void UAPerformanceEvents::Capture(const Group& group)
{
    m_events = std::make_unique<UAMultipleUndos>();
    const CountPosition start = m_range.GetStart();
    const CountPosition end = m_range.GetEnd();
    for (int i = 0; i < group.GetCount(); ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p)
            continue;
        for (int set = start.GetSet(); set <= end.GetSet(); ++set) {
            const CountControl* control = crv::misc::CountEventsOf(*p, set);
            if (!control)
                continue;
            for (const auto& [count, object] : control->GetEntries()) {
                if ((set == start.GetSet() && count < start.GetCount())
                    || (set == end.GetSet() && count > end.GetCount()))
                    continue;
                for (const auto& event : object.GetEventList())
                    if (event)
                        m_events->AddUndo(std::make_unique<UACreatePerformerEvent>(set, count, p, *event, false));
            }
        }
    }
}
