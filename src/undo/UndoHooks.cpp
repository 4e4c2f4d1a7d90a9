#include "undo/UndoHooks.h"

#include "model/DrillSetListSingleton.h"

#include <algorithm>

namespace crv {

namespace {
UndoHooks g_defaults;
UndoHooks* g_current = &g_defaults;
} // namespace

UndoHooks& UndoHooks::Get()
{
    return *g_current;
}

void UndoHooks::Register(UndoHooks* hooks)
{
    g_current = hooks ? hooks : &g_defaults;
}

void UndoHooks::AddSetAt(int set)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.AddNewSet(8, set, true, set > sets.GetNumberOfSets());
}

void UndoHooks::DeleteSet(int set, int subset, bool keepMusicTimes, bool moveCurrent)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    if (subset != 0) {
        sets.DeleteSubset(set, subset);
    } else {
        const int counts = sets.GetTotalCountsForSet(set);
        const int before = sets.GetNumberOfSets();
        sets.DeleteSet(set);
        if (sets.GetNumberOfSets() == before)
            return;
        if (keepMusicTimes) {
            RemoveSetTime(set);
            if (set > 1 && counts > 0)
                sets.SetCountsForSet(set - 1, sets.GetTotalCountsForSet(set - 1) + counts);
        }
    }
    if (moveCurrent)
        sets.SetCurrentSetAndCount(std::clamp(set, 1, std::max(1, sets.GetNumberOfSets())), 0);
}

bool UndoHooks::InsertSubsetAtCount(int set, int /*subset*/, int count)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    if (sets.IsSubsetStart(set, count))
        return false;
    // The split gives every performer the new subset and renumbers the form names.
    return sets.SplitSubsetAtCount(set, count) >= 0;
}

} // namespace crv
