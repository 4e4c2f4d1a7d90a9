#include "undo/UADeleteSet.h"

#include "foundation/CountPosition.h"
#include "model/DrillSetListSingleton.h"
#include "model/FramePort.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "undo/UAChangePath.h"
#include "undo/UACreateSubset.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPerformanceEvents.h"
#include "undo/UASubsetChange.h"

#include <wx/log.h>

namespace {
DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}
} // namespace

UADeleteSet::UADeleteSet(int set, int counts, int musicTime, bool present, bool keepMusicTimes)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_counts(counts)
    , m_musicTime(musicTime)
    , m_present(present)
    , m_keepMusicTimes(keepMusicTimes)
    , m_wasLast(set == Sets().GetNumberOfSets())
{
    if (m_wasLast)
        m_previousCounts = std::max(0, Sets().GetTotalCountsForSet(set - 1));
    if (!present)
        prv_Capture();
}

UADeleteSet::~UADeleteSet() = default;

void UADeleteSet::prv_Capture()
{
    auto& performers = PerformerListSingleton::GetInstance();
    auto everyone = performers.GetPerformersInSubset(1, 0);
    m_events = std::make_unique<UAPerformanceEvents>(
        CountPosition(m_set, 0, 0), CountPosition(m_set, Sets().GetTotalCountsForSet(m_set), 0), *everyone);

    m_move.reset();
    m_paths.reset();
    auto group = performers.GetPerformersInSubset(m_set, 0);
    if (!group->IsEmpty()) {
        m_move = std::make_unique<UAMovePerformer>(m_set, 0, *group);
        m_paths = std::make_unique<UAChangePath>(m_set, 0, *group);
    }

    // The subsets of the deleted set itself, so a set that had several comes back with all of them.
    m_furtherSubsets.clear();
    if (const DrillSet* ds = Sets().FindDrillSet(m_set))
        for (int i = 1; i < ds->GetNumberOfSubsets(); ++i)
            m_furtherSubsets.push_back(
                std::make_unique<UACreateSubset>(m_set, i, Sets().GetSetCountFromSubsetCount(m_set, i, 0), false));

    m_firstSubset.reset();
    m_nextFirstSubset.reset();
    if (const Subset* first = Sets().GetSubset(m_set, 0))
        m_firstSubset = std::make_unique<UASubsetChange>(*first, m_set, 0);
    if (const Subset* next = Sets().GetSubset(m_set + 1, 0))
        m_nextFirstSubset = std::make_unique<UASubsetChange>(*next, m_set + 1, 0);
}

void UADeleteSet::HandleUndo()
{
    wxLogStatus("UADeleteSet::HandleUndo entered");
    if (m_present)
        prv_Delete();
    else
        prv_AddBack();
    m_present = !m_present;
}

void UADeleteSet::prv_Delete()
{
    prv_Capture();
    // Adding a set hands it the first subset of the set it was put in front of; taking an added set out hands
    // that subset back. A set that was deleted by the user is taken out as the delete command does, without it.
    if (m_counts == -1 && !Sets().SwapFirstSubsets(m_set, m_set + 1))
        wxLogError("UADeleteSet::HandleUndo Swaping first subsets failed");
    crv::ports::Frame().DeleteSet(m_set, 0, m_keepMusicTimes, true);
}

void UADeleteSet::prv_AddBack()
{
    wxLogStatus("UADeleteSet::HandleUndo adding set %i back in", m_set);
    const int s = m_wasLast ? m_set - 1 : m_set;
    if (m_keepMusicTimes) {
        crv::ports::Timeline().InsertSetTime(m_set - 1, m_musicTime);
        // The set before absorbed the deleted set's counts.
        if (m_set - 1 >= 1) {
            if (m_wasLast && m_previousCounts > 0)
                Sets().SetCountsForSet(m_set - 1, m_previousCounts);
            else if (!m_wasLast && m_counts > 0)
                Sets().SetCountsForSet(m_set - 1, Sets().GetTotalCountsForSet(m_set - 1) - m_counts);
        }
    }
    Sets().SetCurrentSetAndCount(std::max(1, s), 0);
    crv::ports::Frame().AddSetAt(m_set);
    if (m_counts != -1)
        Sets().SetCountsForSet(m_set, m_counts);
    for (auto& subset : m_furtherSubsets) {
        subset->HandleUndo();
        if (m_counts != -1)
            Sets().SetCountsForSet(m_set, m_counts);
    }
    if (m_firstSubset)
        m_firstSubset->HandleUndo();
    if (m_nextFirstSubset)
        m_nextFirstSubset->HandleUndo();
    if (m_move && m_paths) {
        m_paths->HandleUndo();
        m_move->HandleUndo();
    }
    if (m_events)
        m_events->HandleUndo();
    Sets().SetCurrentSetAndCount(m_set, 0);
}
