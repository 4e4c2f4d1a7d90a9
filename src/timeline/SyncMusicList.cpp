#include "timeline/SyncMusicList.h"

#include <algorithm>

namespace crv::syncmusic {

void ErasePassedTimes(std::vector<int>& times, int recordStart, int nowMs, bool lockSets)
{
    if (lockSets)
        return;
    for (size_t i = times.size(); i-- > 0;) {
        if (times[i] < recordStart)
            break;
        if (times[i] < nowMs)
            times.erase(times.begin() + static_cast<long>(i));
    }
}

int RecordSetTime(std::vector<int>& times, int recordStart, int t)
{
    ErasePassedTimes(times, recordStart, t, false);
    times.push_back(t);
    std::sort(times.begin(), times.end());
    return t + 1;
}

void MoveFirstSet(std::vector<int>& times)
{
    if (times.empty()) {
        times.push_back(0);
        return;
    }
    times[0] = 0;
    int limit = kMoveStepMs;
    for (size_t i = 1; i < times.size(); ++i) {
        if (times[i] > limit)
            break;
        times[i] = limit;
        limit += kMoveStepMs;
    }
}

int ClampDraggedTime(const std::vector<int>& times, int set, int t, bool align)
{
    const int n = static_cast<int>(times.size());
    if (set < 1 || set > n)
        return t;
    const int next = set < n ? times[static_cast<size_t>(set)] : t + kMinDragGapMs + 1;
    if (set == 1)
        return std::min(t, next - kMinDragGapMs);
    if (!align)
        t = std::min(t, next - kMinDragGapMs);
    return std::max(t, times[static_cast<size_t>(set - 2)] + kMinDragGapMs);
}

int PixelOfTime(int ms, double zoom, int scrollOffset)
{
    return static_cast<int>(ms * zoom / 25.0) + scrollOffset;
}

int TimeAtPixel(int x, double zoom, int scrollOffset)
{
    if (zoom == 0.0 || x <= scrollOffset)
        return 0;
    return static_cast<int>((x - scrollOffset) * 25.0 / zoom);
}

} // namespace crv::syncmusic
