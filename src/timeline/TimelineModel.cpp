#include "timeline/TimelineModel.h"

#include "app/GlobalSettings.h"
#include "files/IsolatedReader.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "timeline/TimelineView.h"
#include "tools/framework/ToolSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

// Counts of a set, 0 for a set that does not exist.
int CountsOf(int set)
{
    return std::max(0, Sets().GetTotalCountsForSet(set));
}

// A list in the file longer than this is damage, not a drill.
constexpr int kMaxListEntries = 1000000;

void WriteList(boost::archive::text_oarchive& ar, const std::vector<int>& list)
{
    const int n = static_cast<int>(list.size());
    ar << n;
    for (int v : list)
        ar << v;
}

void ReadList(boost::archive::text_iarchive& ar, std::vector<int>& list, int n)
{
    if (n < 0 || n > kMaxListEntries)
        throw std::runtime_error("timeline record: bad list size " + std::to_string(n));
    list.assign(static_cast<size_t>(n), 0);
    for (int& v : list)
        ar >> v;
}

bool IsRegularFile(const wxString& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path.utf8_string()), ec);
}

} // namespace

// The record object the drill file carries: its class header (tracking, version 1) is the one the earlier
// placeholder record had, so both read through here.
struct TimelineRecord {
    crv::TimelineModel* model;
    bool mayBePlaceholder = false;
    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const { model->SaveRecord(ar); }
    template <class Archive> void load(Archive& ar, const unsigned int version)
    {
        if (version > 1)
            throw std::runtime_error("timeline record version " + std::to_string(version) + " is too new");
        model->prv_LoadRecordBody(ar, version, mayBePlaceholder);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(TimelineRecord, 1)
BOOST_CLASS_TRACKING(TimelineRecord, boost::serialization::track_never)

namespace crv {

TimelineModel::TimelineModel()
{
    m_playbackRanges.emplace_back();
    Reset();
}

TimelineModel::~TimelineModel() = default;

TimelineModel& TimelineModel::GetInstance()
{
    static TimelineModel model;
    return model;
}

TimelineView* TimelineModel::prv_View() const
{
    return IsolatedReader::InChild() ? nullptr : m_view;
}

void TimelineModel::Reset()
{
    m_zoom = 0.5;
    m_scrollOffset = kHomeScrollOffset;
    pressPoint = wxPoint(0, 0);
    m_currentTimeMs = 0;
    m_timelineLengthMs = 0;
    m_musicStartMs = 0;
    m_leadInMsPerCount = 0;
    m_positionMarker = wxRect(m_scrollOffset + 15, 0, 10, 8);
    musicBarRect = wxRect();
    m_musicLoaded = false;
    m_recordingArmed = false;
    m_snapToCount = false;
    m_timelineUnlocked = false;
    m_metronomeOn = false;
    m_loopOn = false;
    m_focusShown[0] = m_focusShown[1] = true;
    m_countRange.GetStartPosition()->markerRect.SetPosition(wxPoint(0, 0));
    m_countRange.GetEndPosition()->markerRect.SetPosition(wxPoint(0, 0));
    m_countRange.GetStartPosition()->Set(1, 0, 0);
    m_countRange.GetEndPosition()->Set(1, 0, 0);
    m_countRange.SetLocked(true);
    CountRange& playback = GetPlaybackRange();
    playback.GetStartPosition()->markerRect.x = 0;
    playback.GetEndPosition()->markerRect.x = 0;
    playback.GetStartPosition()->Set(1, 0, 0);
    playback.GetEndPosition()->Set(1, 0, 0);
    UnloadMusic();
    m_setPositions.clear();
    m_subsetPositions.clear();
    m_countPositions.clear();
    m_setTimes.clear();
    if (TimelineView* view = prv_View())
        view->ModelReset();
}

void TimelineModel::UpdateTimeline()
{
    DrillSetListSingleton& sets = Sets();
    if (sets.GetNumberOfSets() < 1)
        return;
    if (PerformerListSingleton::GetInstance().IsPlaying()) {
        UpdatePositionMarker(sets.GetCurrentSet(), sets.GetCurrentCount());
        if (GlobalSettings::HasInstance() && GlobalSettings::GetInstance()->GetAutoScroll())
            ScrollToCurrentPosition();
        return;
    }
    CalculateSetAndCount();
    UpdateToCurrentPosition();
}

// ---- Layout ----------------------------------------------------------------------------------------------------

void TimelineModel::CalculateSetAndCount()
{
    DrillSetListSingleton& sets = Sets();
    const int n = sets.GetNumberOfSets();
    m_setPositions.clear();
    m_subsetPositions.clear();
    m_countPositions.clear();
    if (n < 1)
        return;

    int leadPx = m_musicLoaded ? static_cast<int>(m_leadInMsPerCount * m_zoom / 25.0) : 0;
    int prevCounts = 0;
    float pxPerCount = 0.0f;
    m_setPositions.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int x = m_scrollOffset;
        if (m_musicLoaded && i < static_cast<int>(m_setTimes.size())) {
            x = static_cast<int>(m_setTimes[static_cast<size_t>(i)] * m_zoom / 25.0 + m_scrollOffset);
        } else if (i > 0) {
            x = static_cast<int>(m_setPositions[static_cast<size_t>(i) - 1]
                + static_cast<double>(static_cast<float>(prevCounts) * pxPerCount) * m_zoom);
            // Every set gets a music time: the ones past the recorded times follow from the tempo.
            if (m_musicLoaded)
                m_setTimes.push_back(PixelToTime(x));
        }
        m_setPositions.push_back(x);
        const float tempo = sets.GetTempo(i + 1);
        const float msPerCount = tempo != 0.0f ? 60.0f / tempo * 1000.0f : 1.0f;
        pxPerCount = msPerCount / 25.0f;
        prevCounts = CountsOf(i + 1);
    }

    if (n == 1) {
        m_subsetPositions.push_back(m_setPositions[0]);
        m_countPositions.push_back(m_setPositions[0]);
    } else {
        const int firstCounts = CountsOf(1);
        if (leadPx == 0)
            leadPx = firstCounts != 0
                ? static_cast<int>(static_cast<float>(m_setPositions[1] - m_setPositions[0]) / firstCounts)
                : 0;
        m_countPositions.push_back(m_setPositions[0] - leadPx);
        for (int s = 1; s <= n - 1; ++s) {
            const int counts = CountsOf(s);
            const int from = m_setPositions[static_cast<size_t>(s) - 1];
            const float step
                = counts != 0 ? static_cast<float>(m_setPositions[static_cast<size_t>(s)] - from) / counts : 0.0f;
            for (int k = 0; k < counts; ++k)
                m_countPositions.push_back(from + static_cast<int>(static_cast<float>(k) * step));
            const int base = static_cast<int>(m_countPositions.size()) - counts - 1;
            const int size = static_cast<int>(m_countPositions.size());
            if (base < 0 || base >= size) {
                wxLogError("PanelTimeline::CalculateSetAndCount: 1: countLoc < 0");
                continue;
            }
            m_subsetPositions.push_back(m_countPositions[static_cast<size_t>(base)]);
            const DrillSet* ds = sets.FindDrillSet(s);
            const int subsets = ds ? ds->GetNumberOfSubsets() : 1;
            int running = 0;
            for (int u = 1; u < subsets; ++u) {
                running += sets.GetCountsForSubset(s, u - 1);
                const int at = base + running;
                if (at >= 0 && at < size)
                    m_subsetPositions.push_back(m_countPositions[static_cast<size_t>(at)]);
                else
                    wxLogError("PanelTimeline::CalculateSetAndCount: 2: countLoc < 0");
            }
        }
        m_subsetPositions.push_back(m_countPositions.back());
    }
    m_subsetPositions.resize(static_cast<size_t>(std::max(0, sets.GetTotalSubsetCount())), 0);

    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    UpdatePositionMarker(set, sets.GetCurrentCount());
    MoveSectionHighlighters();
    UpdateRangeMarkers(GetPlaybackRange());
    UpdateRangeMarkers(m_countRange);
    if (TimelineView* view = prv_View())
        view->LayoutChanged();
}

void TimelineModel::CalculateTempoForSet(int set)
{
    if (set < 1) {
        wxLogError("PanelTimeline::CalculateTempoForSet(set=%i) set is too low.", set);
        return;
    }
    const int m = static_cast<int>(m_setTimes.size());
    if (set > m || m <= 1) {
        wxLogWarning("PanelTimeline::CalculateTempoForSet(set=%i) set is out of bounds", set);
        return;
    }
    int interval = 0;
    int counts = 0;
    if (set == m) {
        interval = m_setTimes[static_cast<size_t>(m) - 1] - m_setTimes[static_cast<size_t>(m) - 2];
        counts = CountsOf(m - 1);
    } else {
        interval = m_setTimes[static_cast<size_t>(set)] - m_setTimes[static_cast<size_t>(set) - 1];
        counts = CountsOf(set);
    }
    // An interval shorter than its counts would truncate to 0 ms per count: it is as fast as a tempo goes
    // (the set list clamps). A set that ends before it starts has no tempo to take; it keeps the default.
    float tempo = 160.0f;
    if (interval > 0 && counts > 0) {
        const int msPerCount = std::max(1, static_cast<int>(static_cast<float>(interval) / counts));
        tempo = 60.0f / static_cast<float>(msPerCount) * 1000.0f;
    }
    Sets().SetTempo(tempo, set);
}

void TimelineModel::CalculateTempoForAllSets()
{
    if (!m_musicLoaded)
        return;
    const int n = static_cast<int>(m_setPositions.size());
    for (int set = 1; set <= n; ++set)
        CalculateTempoForSet(set);
}

int TimelineModel::GetTimeAtSetAndCount(int set, int count) const
{
    const int m = static_cast<int>(m_setTimes.size());
    if (m_musicLoaded && set >= 1 && set <= m) {
        const auto at = [this](int i) { return m_setTimes[static_cast<size_t>(i)]; };
        if (count == 1)
            return at(set - 1);
        if (set == 1 && count == 0) {
            const int interval = m > set ? at(1) - at(0) : 0;
            const int n1 = CountsOf(1);
            const int msPerCount = n1 != 0 ? static_cast<int>(static_cast<double>(interval) / n1) : 0;
            return at(0) - msPerCount;
        }
        if (count == 0) {
            set -= 1;
            count = CountsOf(set);
        }
        const int counts = CountsOf(set);
        if (counts == 0)
            return at(set - 1);
        if (set < m) {
            const int interval = at(set) - at(set - 1);
            return at(set - 1)
                + static_cast<int>(static_cast<float>(interval) * static_cast<float>(count - 1) / counts);
        }
        // The last timed set has no following time: its counts run at its own tempo (taken from the set before).
        const float tempo = Sets().GetTempo(set);
        const float msPerCount = tempo > 0.0f ? 60000.0f / tempo : 0.0f;
        return at(set - 1) + static_cast<int>(msPerCount * static_cast<float>(count - 1));
    }
    if (m_zoom == 0.0)
        return 0;
    const int n = Sets().GetNumberOfSets();
    if (set >= n)
        return PixelToTime(GetCountPositionAt(static_cast<int>(m_countPositions.size()) - 1));
    const int index = (set >= 2 ? Sets().GetStartCountOfSet(set) : 0) + count;
    return PixelToTime(GetCountPositionAt(index));
}

int TimelineModel::GetReadoutTimeMs(int set, int count) const
{
    const int n = Sets().GetNumberOfSets();
    const bool timed = m_musicLoaded && set >= 1 && set <= static_cast<int>(m_setTimes.size());
    int ms = 0;
    if (set == n && !timed && !m_setPositions.empty()) {
        const float tempo = Sets().GetTempo(set);
        const float msPerCount = tempo > 0.0f ? 60000.0f / tempo : 0.0f;
        ms = PixelToTime(m_setPositions.back()) + static_cast<int>(msPerCount * static_cast<float>(count - 1));
    } else {
        ms = GetTimeAtSetAndCount(set, count);
    }
    return std::max(0, ms);
}

int TimelineModel::PixelToTime(int x) const
{
    if (m_zoom == 0.0)
        return 0;
    return static_cast<int>((x - m_scrollOffset) / m_zoom * 25);
}

int TimelineModel::PixelToTimeUnits(int x) const
{
    if (m_zoom == 0.0)
        return 0;
    return static_cast<int>((x - m_scrollOffset) / m_zoom);
}

int TimelineModel::PixelDistanceToTime(int dx) const
{
    if (m_zoom == 0.0)
        return 0;
    return static_cast<int>(dx / m_zoom * 25);
}

int TimelineModel::TimeToPixel(int ms) const
{
    return static_cast<int>(
        static_cast<float>(m_scrollOffset) + static_cast<float>(ms) / 25.0f * static_cast<float>(m_zoom));
}

int TimelineModel::FindClosestCountPos(int x, int& set, int& subset, int& count) const
{
    if (m_countPositions.empty() || m_subsetPositions.empty()) {
        wxLogError("PanelTimeline::FindClosestCountPos countPositions or subsetPositions are empty");
        return 0;
    }
    set = 1;
    subset = 0;
    count = 0;
    size_t idx = 0;
    if (m_subsetPositions[0] >= x)
        return m_countPositions[0];
    DrillSetListSingleton& sets = Sets();
    const int n = sets.GetNumberOfSets();
    const int total = sets.GetTotalSubsetCount();
    for (int i = 1; i <= total; ++i) {
        const int counts = set == n ? 0 : sets.GetCountsForSubset(set, subset);
        for (int j = 0; j < counts; ++j) {
            if (idx + 1 >= m_countPositions.size())
                break;
            const int half = (m_countPositions[idx + 1] - m_countPositions[idx]) / 2;
            if (x < m_countPositions[idx] + half) {
                count = j;
                return m_countPositions[idx];
            }
            ++idx;
        }
        int nextSet = set, nextSubset = subset;
        sets.GetNextSubset(set, subset, nextSet, nextSubset);
        set = nextSet;
        subset = nextSubset;
    }
    set = n;
    subset = 0;
    count = 0;
    return m_subsetPositions.back();
}

int TimelineModel::FindClosestCountIndex(int x) const
{
    if (m_countPositions.empty() || (!m_subsetPositions.empty() && x < m_subsetPositions[0]))
        return 0;
    const size_t size = m_countPositions.size();
    for (size_t i = 0; i + 1 < size; ++i)
        if (x < m_countPositions[i] + (m_countPositions[i + 1] - m_countPositions[i]) / 2)
            return static_cast<int>(i);
    return static_cast<int>(size) - 1;
}

bool TimelineModel::IsXVisible(int x) const
{
    const TimelineView* view = prv_View();
    return x >= -30 && x <= (view ? view->GetStripWidth() : 0);
}

int TimelineModel::GetFlagX(int set, int subset, int i) const
{
    if (m_timelineUnlocked && subset == 0 && set >= 1 && set <= static_cast<int>(m_setPositions.size()))
        return m_setPositions[static_cast<size_t>(set) - 1];
    if (i >= 0 && i < static_cast<int>(m_subsetPositions.size()))
        return m_subsetPositions[static_cast<size_t>(i)];
    return 0;
}

wxRect TimelineModel::GetFlagRect(bool isSet, int x, int dy)
{
    return wxRect(x, (isSet ? 14 : 16) + dy, 24, 11);
}

int TimelineModel::GetHalfClientWidth() const
{
    const TimelineView* view = prv_View();
    return view ? view->GetPaneWidth() / 2 : 0;
}

long long TimelineModel::prv_ComputeLengthMs() const
{
    DrillSetListSingleton& sets = Sets();
    long long length = 0;
    if (m_musicLoaded && !m_setTimes.empty())
        length += m_setTimes.back();
    const int timed = static_cast<int>(m_setTimes.size());
    const int total = sets.GetTotalSubsetCount();
    if (timed < total) {
        int set = 1, subset = 0;
        sets.GetSetAndSubsetFromIndex(timed, set, subset);
        for (int i = timed + 1; i <= total - 1; ++i) {
            int nextSet = set, nextSubset = subset;
            sets.GetNextSubset(set, subset, nextSet, nextSubset);
            set = nextSet;
            subset = nextSubset;
            const float tempo = sets.GetTempo(set);
            if (tempo > 0.0f)
                length += static_cast<long long>(sets.GetCountsForSubset(set, subset))
                    * static_cast<int>(60.0f / tempo * 1000.0f);
        }
    }
    return length;
}

int TimelineModel::GetContentWidth()
{
    m_timelineLengthMs = prv_ComputeLengthMs();
    return static_cast<int>(static_cast<double>(m_timelineLengthMs / 25) * m_zoom);
}

void TimelineModel::MoveSectionHighlighters()
{
    DrillSetListSingleton& sets = Sets();
    const int s = sets.GetTotalSubsetCount();
    if (static_cast<int>(m_subsetPositions.size()) < s) {
        wxLogError("PanelTimeline::MoveSectionHighlighters subsetPositions are not the same size as total subsets.");
        m_subsetPositions.resize(static_cast<size_t>(s), 0);
    }
    for (int i = 0; i <= s - 2; ++i) {
        int set = 0, subset = 0;
        sets.GetSetAndSubsetFromIndex(i, set, subset);
        if (Subset* u = sets.GetSubset(set, subset))
            u->GetFocus().SetExtent(
                m_subsetPositions[static_cast<size_t>(i)], m_subsetPositions[static_cast<size_t>(i) + 1]);
    }
}

int TimelineModel::GetCountPositionAt(int index) const
{
    if (m_countPositions.empty())
        return kHomeScrollOffset;
    const int last = static_cast<int>(m_countPositions.size()) - 1;
    return m_countPositions[static_cast<size_t>(std::clamp(index, 0, last))];
}

int TimelineModel::GetCountIndex(int set, int count)
{
    return Sets().GetStartCountOfSet(set) + count;
}

// ---- Set times and music ---------------------------------------------------------------------------------------

void TimelineModel::ApplyMusicSetTimes()
{
    m_recordingArmed = false;
    if (m_setTimes.empty()) {
        m_musicLoaded = false;
        return;
    }
    m_musicLoaded = true;
    if (m_setTimes.size() > 1) {
        const int n1 = CountsOf(1);
        m_leadInMsPerCount = n1 != 0 ? (m_setTimes[1] - m_setTimes[0]) / n1 : 0;
    }
    m_musicStartMs = 0;
    CalculateTempoForAllSets();
}

void TimelineModel::UnloadMusic()
{
    m_musicLoaded = false;
    m_musicPath.clear();
}

wxString TimelineModel::GetMusicName() const
{
    return m_musicPath.empty() ? wxString() : wxFileName(m_musicPath).GetFullName();
}

void TimelineModel::InsertSetTime(int set, int ms)
{
    if (!m_musicLoaded) {
        wxLogError("PanelTimeline::InsertSetTime Not using music tempo.");
        return;
    }
    try {
        if (set > 0) {
            int prev = 0;
            if (set - 1 >= static_cast<int>(m_setTimes.size()))
                prev = m_setTimes.empty() ? 0 : m_setTimes.back();
            else
                prev = m_setTimes[static_cast<size_t>(set) - 1];
            // A new set lies at least 100 ms after the one before.
            if (prev >= ms)
                ms = prev + 100;
            if (set < static_cast<int>(m_setTimes.size()))
                m_setTimes.insert(m_setTimes.begin() + set, ms);
            else
                m_setTimes.push_back(ms);
        } else if (m_setTimes.empty()) {
            m_setTimes.push_back(ms);
        } else {
            m_setTimes.insert(m_setTimes.begin(), ms);
        }
    } catch (const std::exception&) {
        wxLogError("PanelTimeline::InsertSetTime exception caught when trying to insert value: ");
    }
}

void TimelineModel::InsertSetTimeAtCount(int set, int count)
{
    if (m_musicLoaded)
        InsertSetTime(set, GetTimeAtSetAndCount(set, count));
}

void TimelineModel::PrependSetTime()
{
    if (m_setTimes.empty())
        m_setTimes.push_back(0);
    else if (m_setTimes.size() == 1)
        m_setTimes.insert(m_setTimes.begin(), -3000);
    else
        m_setTimes.insert(m_setTimes.begin(), m_setTimes[0] + (m_setTimes[0] - m_setTimes[1]));
}

void TimelineModel::RemoveSetTime(int set)
{
    if (set < 1 || set > static_cast<int>(m_setTimes.size()))
        return;
    m_setTimes.erase(m_setTimes.begin() + (set - 1));
    CalculateTempoForAllSets();
}

bool TimelineModel::SetSetTime(int set, int ms)
{
    if (set < 1 || set > static_cast<int>(m_setTimes.size()))
        return false;
    m_setTimes[static_cast<size_t>(set) - 1] = ms;
    return true;
}

void TimelineModel::ShiftFollowingSetTimes(int firstIndex, int ms, bool shift)
{
    if (shift)
        for (size_t i = static_cast<size_t>(std::max(0, firstIndex)); i < m_setTimes.size(); ++i)
            m_setTimes[i] -= ms;
    CalculateSetAndCount();
    if (TimelineView* view = prv_View())
        view->RefreshStrip(false);
}

// ---- Scrolling and position ------------------------------------------------------------------------------------

void TimelineModel::ScrollToCurrentPosition()
{
    const TimelineView* view = prv_View();
    if (!view || view->IsPanning())
        return;
    const int w = view->GetStripWidth();
    if (w == 0)
        return;
    const float r = static_cast<float>(m_positionMarker.x) / static_cast<float>(w);
    const int before = m_scrollOffset;
    if (r > 0.8f)
        m_scrollOffset -= m_positionMarker.x - static_cast<int>(0.8 * w);
    else if (r < 0.0f)
        m_scrollOffset += static_cast<int>(0.2 * w) - m_positionMarker.x;
    if (m_scrollOffset == before)
        return;
    CalculateSetAndCount();
    if (TimelineView* v = prv_View())
        v->RefreshPane(false);
}

int TimelineModel::GetMaxScrollOffset() const
{
    if (m_musicLoaded && !m_subsetPositions.empty() && m_subsetPositions[0] < m_scrollOffset)
        return m_scrollOffset - m_subsetPositions[0] + kHomeScrollOffset;
    return kHomeScrollOffset;
}

void TimelineModel::ScrollToKeepTime(int units, int x)
{
    const int most = GetMaxScrollOffset();
    const int offset = static_cast<int>(
        static_cast<float>(x) - static_cast<float>(static_cast<int>(static_cast<float>(units) * m_zoom)));
    m_scrollOffset = std::min(offset, most);
}

void TimelineModel::UpdatePositionMarker(int set, int count)
{
    const int index = GetCountIndex(set, count);
    const int x = GetCountPositionAt(index);
    m_positionMarker = wxRect(x - 5, kMarkerY, 10, 8);
    m_currentTimeMs = GetTimeAtSetAndCount(set, count);
    UpdateToCurrentPosition();
}

// ---- Ranges ----------------------------------------------------------------------------------------------------

void TimelineModel::prv_SnapToSubsetStart(CountPosition& end) const
{
    end.count = Sets().GetSetCountFromSubsetCount(end.set, end.subset, 0);
}

void TimelineModel::ApplyCountRange()
{
    if (m_countRange.GetSubsetsMerged()) {
        prv_SnapToSubsetStart(*m_countRange.GetStartPosition());
        prv_SnapToSubsetStart(*m_countRange.GetEndPosition());
    }
    UpdateRangeMarkers(m_countRange);
    UpdateToCurrentPosition();
    if (!IsolatedReader::InChild() && ToolSingleton::HasInstance())
        ToolSingleton::Instance()->UpdateToolDisplay();
}

void TimelineModel::PushPlaybackRange()
{
    m_playbackRanges.push_back(m_playbackRanges.back());
}

void TimelineModel::PopPlaybackRange()
{
    if (m_playbackRanges.size() > 1)
        m_playbackRanges.pop_back();
}

void TimelineModel::LockPlaybackRange(int loc, bool lock)
{
    if (loc == CountRange::kStart)
        GetPlaybackRange().SetStartLocked(lock);
    else if (loc == CountRange::kEnd)
        GetPlaybackRange().SetEndLocked(lock);
    else
        wxLogError("PanelTimeline::LockPlaybackRange loc=%i not in range", loc);
}

bool TimelineModel::GetPlaybackRangeLock(int loc) const
{
    const CountRange& range = m_playbackRanges.back();
    if (loc == CountRange::kStart)
        return range.IsStartLocked();
    if (loc == CountRange::kEnd)
        return range.IsEndLocked();
    wxLogError("PanelTimeline::GetPlaybackRangeLock loc=%i not in range", loc);
    return false;
}

void TimelineModel::SnapPlaybackRange()
{
    CountRange& range = GetPlaybackRange();
    prv_SnapToSubsetStart(*range.GetStartPosition());
    prv_SnapToSubsetStart(*range.GetEndPosition());
    UpdateRangeMarkers(range);
    UpdateToCurrentPosition();
}

void TimelineModel::UpdateToCurrentPosition()
{
    if (PerformerListSingleton::GetInstance().IsPlaying()) {
        if (TimelineView* view = prv_View())
            view->RefreshTimeBand();
        return;
    }
    if (TimelineView* view = prv_View())
        view->TalliesPending();
    DrillSetListSingleton& sets = Sets();
    if (sets.GetNumberOfSets() < 1)
        return;
    int subset = 0;
    int set = sets.GetCurrentSet(&subset);
    int nextSet = set, nextSubset = subset;
    sets.GetNextSubset(set, subset, nextSet, nextSubset);

    CountRange& range = GetPlaybackRange();
    CountPosition& start = *range.GetStartPosition();
    CountPosition& end = *range.GetEndPosition();
    // A locked end keeps the range non-empty by pulling the free end to its other side.
    if (range.IsEndLocked() && !range.IsStartLocked() && end < CountPosition(nextSet, 0, nextSubset))
        sets.GetPreviousSubset(end.set, end.subset, set, subset);
    if (range.IsStartLocked() && !range.IsEndLocked() && start > CountPosition(set, 0, subset))
        sets.GetNextSubset(start.set, start.subset, nextSet, nextSubset);
    if (!range.IsStartLocked())
        start.Set(set, 0, subset);
    if (!range.IsEndLocked())
        end.Set(nextSet, 0, nextSubset);

    UpdateRangeMarkers(range);
    if (TimelineView* view = prv_View())
        view->RefreshStrip(false);
}

void TimelineModel::UpdateRangeMarkers(CountRange& range)
{
    // Ends the tools left past the drill (sets deleted since) are drawn at the last count, never read past it.
    CountPosition& start = *range.GetStartPosition();
    CountPosition& end = *range.GetEndPosition();
    start.markerRect.x = GetCountPositionAt(GetCountIndex(start.set, start.count)) - 16;
    end.markerRect.x = GetCountPositionAt(GetCountIndex(end.set, end.count));
}

void TimelineModel::LockTimeline(bool lock)
{
    m_timelineUnlocked = !lock;
    if (TimelineView* view = prv_View())
        view->TogglesChanged();
    CalculateSetAndCount();
    UpdateToCurrentPosition();
}

void TimelineModel::PushWholeDrillRange()
{
    PushPlaybackRange();
    m_wholeDrillPushed = true;
    CountRange& range = GetPlaybackRange();
    range.GetStartPosition()->Set(1, 0, 0);
    range.GetEndPosition()->Set(std::max(1, Sets().GetNumberOfSets()), 0, 0);
    range.SetStartLocked(true);
    range.SetEndLocked(true);
    UpdateRangeMarkers(range);
}

void TimelineModel::OnPlaybackStarted()
{
    if (TimelineView* view = prv_View())
        view->OnPlaybackStarted();
}

void TimelineModel::OnPlaybackStopped(bool restarting)
{
    if (m_wholeDrillPushed && !restarting) {
        m_wholeDrillPushed = false;
        PopPlaybackRange();
        UpdateRangeMarkers(GetPlaybackRange());
    }
    if (TimelineView* view = prv_View())
        view->OnPlaybackStopped();
}

// ---- Bar flags -------------------------------------------------------------------------------------------------

bool TimelineModel::IsFocusShown(int index) const
{
    return index >= 0 && index < 2 && m_focusShown[index];
}

void TimelineModel::SetFocusShown(int index, bool shown)
{
    if (index >= 0 && index < 2)
        m_focusShown[index] = shown;
}

void TimelineModel::SetLoop(bool on)
{
    m_loopOn = on;
    if (TimelineView* view = prv_View())
        view->TogglesChanged();
}

// ---- Undo side -------------------------------------------------------------------------------------------------

UndoTimeline::State TimelineModel::GetState() const
{
    State state;
    state.zoom[0] = state.zoom[1] = m_zoom;
    state.setPositions = m_setPositions;
    state.setTimes = m_setTimes;
    return state;
}

void TimelineModel::SetState(const State& state)
{
    m_zoom = state.zoom[0];
    m_setPositions = state.setPositions;
    m_setTimes = state.setTimes;
}

// ---- Drill file record -----------------------------------------------------------------------------------------

void TimelineModel::SaveRecord(boost::archive::text_oarchive& ar) const
{
    ar << m_musicLoaded;
    WriteList(ar, m_setPositions);
    WriteList(ar, m_setTimes);
    Save(ar);
}

void TimelineModel::WriteRecord(boost::archive::text_oarchive& ar)
{
    const TimelineRecord record { this };
    ar << record;
}

void TimelineModel::ReadRecord(boost::archive::text_iarchive& ar, bool mayBePlaceholder)
{
    TimelineRecord record { this, mayBePlaceholder };
    ar >> record;
}

void TimelineModel::prv_LoadRecordBody(boost::archive::text_iarchive& ar, unsigned int version, bool mayBePlaceholder)
{
    ar >> m_musicLoaded;
    int n = 0;
    try {
        ar >> n;
    } catch (const boost::archive::archive_exception& e) {
        // Drills written before the timeline had a record end with a placeholder: one 0 and the end of the file.
        if (mayBePlaceholder && e.code == boost::archive::archive_exception::input_stream_error && !m_musicLoaded)
            return;
        throw;
    }
    ReadList(ar, m_setPositions, n);
    ar >> n;
    ReadList(ar, m_setTimes, n);
    if (version >= 1)
        Load(ar);
}

void TimelineModel::Save(boost::archive::text_oarchive& ar) const
{
    const bool hasMusic = !m_musicPath.empty();
    ar << hasMusic;
    if (hasMusic)
        ar << m_musicPath;
    // The drill's length as it is now, not as the pane last painted it: a save must not depend on a paint. The
    // child reader hands back the length the file held, so that round loses nothing of the record.
    const int length = static_cast<int>(IsolatedReader::InChild() ? m_timelineLengthMs : prv_ComputeLengthMs());
    const int start = static_cast<int>(m_musicStartMs);
    ar << length << start;
}

void TimelineModel::prv_ResolveMusicPath(wxString path)
{
    m_musicPath.clear();
    misc::NormalizePathSeparators(path);
    // The child that reads a drill first keeps the text as it is: the program resolves it when it reads the
    // child's copy, so nothing the record held is lost on the way.
    if (IsolatedReader::InChild()) {
        m_musicPath = path;
        return;
    }
    // The path is outside input: it names a file only as it stands (nothing expanded) and only an existing
    // regular file is taken.
    if (IsRegularFile(path)) {
        m_musicPath = path;
        return;
    }
    const wxString inMusicDir = misc::GetMusicDir(true) + wxFileName(path).GetFullName();
    if (!wxFileName(path).GetFullName().empty() && IsRegularFile(inMusicDir)) {
        m_musicPath = inMusicDir;
        return;
    }
    wxString asked = path;
    if (misc::FindMissingFile(asked) && IsRegularFile(asked))
        m_musicPath = asked;
    else
        wxLogWarning("PanelTimeline::Load: the music file \"%s\" was not found; the drill opens without music", path);
}

void TimelineModel::Load(boost::archive::text_iarchive& ar)
{
    bool hasMusic = false;
    ar >> hasMusic;
    if (!hasMusic) {
        m_scrollOffset = kHomeScrollOffset;
        m_musicPath.clear();
    } else {
        wxString path;
        ar >> path;
        prv_ResolveMusicPath(path);
        if (TimelineView* view = prv_View(); view && !m_musicPath.empty())
            view->LoadMusic(m_musicPath);
        if (!m_setTimes.empty())
            m_scrollOffset = kHomeScrollOffset;
    }
    int length = 0, start = 0;
    ar >> length >> start;
    m_timelineLengthMs = length;
    m_musicStartMs = start;

    DrillSetListSingleton& sets = Sets();
    GetPlaybackRange().GetEndPosition()->Set(std::max(1, sets.GetNumberOfSets()), 0, 0);
    LockPlaybackRange(CountRange::kEnd, true);
    CalculateSetAndCount();
    if (TimelineView* view = prv_View())
        view->RefreshPane(false);
}

} // namespace crv
