#pragma once
// Takes back deleting a whole set (or adding one): everything the deletion destroys is captured just before it
// runs (places, paths, subsets, count events, the first subsets of the set and of the one after it) and replayed
// once the set has been added back.

#include "undo/UndoAction.h"

#include <memory>
#include <vector>

class UAChangePath;
class UACreateSubset;
class UAMovePerformer;
class UAPerformanceEvents;
class UASubsetChange;

class UADeleteSet : public UndoAction {
public:
    // present: the set exists now (it was just added; counts -1); false: it is about to be deleted, and the
    // capture runs at once.
    UADeleteSet(int set, int counts, int musicTime, bool present, bool keepMusicTimes);
    ~UADeleteSet() override;
    void HandleUndo() override;

private:
    void prv_Capture();
    void prv_Delete();
    void prv_AddBack();

    std::unique_ptr<UAMovePerformer> m_move;
    std::unique_ptr<UAChangePath> m_paths;
    std::unique_ptr<UASubsetChange> m_firstSubset;
    // The deletion hands the set's first subset to the set after it; that set's own first subset is kept here.
    std::unique_ptr<UASubsetChange> m_nextFirstSubset;
    int m_set;
    int m_counts;
    int m_previousCounts = 0;
    int m_musicTime;
    bool m_present;
    bool m_keepMusicTimes;
    bool m_wasLast;
    std::vector<std::unique_ptr<UACreateSubset>> m_furtherSubsets;
    std::unique_ptr<UAPerformanceEvents> m_events;
};
