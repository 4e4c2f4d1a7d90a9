#include "timeline/UASetTiming.h"

#include "model/DrillSetListSingleton.h"
#include "timeline/TimelineModel.h"

#include <algorithm>

UASetTiming::UASetTiming(crv::TimelineModel& timeline)
    : UndoAction("UndoAction")
    , m_timeline(timeline)
    , m_timing(prv_Read())
{
}

UASetTiming::Timing UASetTiming::prv_Read() const
{
    const auto& sets = DrillSetListSingleton::GetInstance();
    Timing timing;
    timing.state = m_timeline.GetState();
    timing.musicLoaded = m_timeline.IsMusicLoaded();
    for (int set = 1; set <= sets.GetNumberOfSets(); ++set) {
        timing.tempos.push_back(sets.GetTempo(set));
        timing.counts.push_back(sets.GetTotalCountsForSet(set));
    }
    return timing;
}

void UASetTiming::prv_Write(const Timing& timing)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    m_timeline.SetState(timing.state);
    m_timeline.SetMusicLoaded(timing.musicLoaded);
    // Sets added or removed since are left as they are.
    const int n = std::min(sets.GetNumberOfSets(), static_cast<int>(timing.tempos.size()));
    for (int set = 1; set <= n; ++set) {
        sets.SetTempo(timing.tempos[static_cast<size_t>(set - 1)], set);
        sets.SetCountsForSet(set, timing.counts[static_cast<size_t>(set - 1)]);
    }
    m_timeline.CalculateSetAndCount();
    m_timeline.UpdateToCurrentPosition();
}

void UASetTiming::HandleUndo()
{
    const Timing live = prv_Read();
    prv_Write(m_timing);
    m_timing = live;
}

bool UASetTiming::Changed() const
{
    return !(prv_Read() == m_timing);
}
