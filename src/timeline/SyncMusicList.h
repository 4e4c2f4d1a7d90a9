#pragma once
// The list arithmetic of the music synchronisation dialog, apart from its window so it runs headless: recording
// set times over older ones, moving the first set to the start of the music, and the limits of a flag drag.
// Times are ms, sets count from 1, the list is the timeline's set times (index set - 1).

#include <vector>

namespace crv::syncmusic {

// The closest two set times may come by a flag drag.
constexpr int kMinDragGapMs = 500;
// The interval at which "Move" lines up the sets that lay before the music.
constexpr int kMoveStepMs = 3000;

// Walks back from the last time and erases every time before nowMs, stopping at the first time below
// recordStart: the music has played past those, so recording replaces them. Nothing when lockSets.
void ErasePassedTimes(std::vector<int>& times, int recordStart, int nowMs, bool lockSets);
// Records the music position t as the start of the next set: passed times go, t joins the sorted list. Returns
// the new recording start (one past t).
int RecordSetTime(std::vector<int>& times, int recordStart, int t);
// Set 1 to 0 ms; the following times that are not past a limit growing by 3 s from 3 s take the limit; the
// first time past it ends the walk. An empty list becomes [0].
void MoveFirstSet(std::vector<int>& times);
// Where a drag of set `set` to t lands: at least 500 ms after the set before (set 2 on) and, unless the later
// sets move along (align), at most 500 ms before the set after; set 1 is held back also with align.
int ClampDraggedTime(const std::vector<int>& times, int set, int t, bool align);

// Strip pixels: x of a time, the time at an x (never negative; 0 at zoom 0).
int PixelOfTime(int ms, double zoom, int scrollOffset);
int TimeAtPixel(int x, double zoom, int scrollOffset);

} // namespace crv::syncmusic
