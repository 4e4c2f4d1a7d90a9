#pragma once
// The timeline's time model, kept apart from its window so it runs headless: where every set, subset and count of
// the drill lies on the strip (pixels), the music time of every set (ms), zoom and scroll, the current-position
// marker, the playback range stack and the tools' count range, and the timeline record of the drill file.
//
// Conventions: sets count from 1; a count is counted from the start of its set and count 1 lies on the set's own
// position (count 0 one count earlier); the count index of (set, count) is the set's start count plus the count.
// Pixels are strip pixels; times are ms. The model reads the drill through DrillSetListSingleton and tells its
// window through a TimelineView (none attached: nothing is drawn).

#include "foundation/CountRange.h"
#include "model/UndoTimeline.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <vector>

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

struct TimelineRecord;

namespace crv {

class TimelineView;

class TimelineModel : public UndoTimeline {
public:
    // Drag modes of the strip (what a drag moves).
    static constexpr int kDragNone = 0;
    static constexpr int kDragPosition = 1200;
    static constexpr int kDragSetFlag = 1203;
    static constexpr int kDragSubsetFlag = 1204;
    static constexpr int kDragCountEvents = 1207;
    static constexpr int kDragPlaybackStart = 1215;
    static constexpr int kDragPlaybackEnd = 1216;
    static constexpr int kDragCountRangeStart = 1217;
    static constexpr int kDragCountRangeEnd = 1218;
    // Layout constants: the scroll offset after Reset, the marker's row.
    static constexpr int kHomeScrollOffset = 25;
    static constexpr int kMarkerY = 25;

    // One default playback range on the stack, then Reset.
    TimelineModel();
    ~TimelineModel() override;
    TimelineModel(const TimelineModel&) = delete;
    TimelineModel& operator=(const TimelineModel&) = delete;

    // The program's one timeline (what the ports reach).
    static TimelineModel& GetInstance();

    // The window told about repaints and layout changes; null detaches. Not owned.
    void SetView(TimelineView* view) { m_view = view; }
    TimelineView* GetView() const { return m_view; }

    // ---- Lifetime --------------------------------------------------------------------------------------------
    // Back to a new drill's timeline: zoom 0.5, scroll 25, no music, empty lists, both ranges at (1, 0, 0), the
    // count range locked against reordering. Does not recompute positions; call CalculateSetAndCount after.
    void Reset();

    // The set list's call whenever the drill's moment or structure changed: while stopped the whole layout is
    // rebuilt and the ranges follow; while playing only the marker moves (and the strip scrolls with it when the
    // user's settings ask for that).
    void UpdateTimeline();

    // ---- Layout and time conversion --------------------------------------------------------------------------
    // Rebuilds the set, subset and count positions from the drill (appending missing music times), then places
    // the marker, the subsets' focus extents and both ranges' markers.
    void CalculateSetAndCount() override;
    // Sets a set's tempo from the music set times (the last timed set takes the tempo of the one before).
    void CalculateTempoForSet(int set);
    // With music, CalculateTempoForSet for every set that has a position.
    void CalculateTempoForAllSets();
    // Time of a set and count; never reads past the position or time lists. Without music every count of the
    // last set gives the time of its count 0 (the last set has no count positions).
    int GetTimeAtSetAndCount(int set, int count) const;
    // The time the information panel shows for a set and count: as above, but the counts of the last set run on
    // at its tempo, and nothing lies before 0.
    int GetReadoutTimeMs(int set, int count) const;
    // Pixel and time conversions; all give 0 at zoom 0.
    int PixelToTime(int x) const;
    int PixelToTimeUnits(int x) const;
    int PixelDistanceToTime(int dx) const;
    int TimeToPixel(int ms) const;
    // The count nearest to x: its x, with set, subset and count within that subset. Empty lists: 0, outputs kept.
    int FindClosestCountPos(int x, int& set, int& subset, int& count) const;
    // Index into the count positions of the count nearest to x.
    int FindClosestCountIndex(int x) const;
    // x lies from -30 to the strip's width.
    bool IsXVisible(int x) const;
    // x of the i-th flag in drill order (subset of set): the set position when unlocked and subset is 0.
    int GetFlagX(int set, int subset, int i) const;
    // Hit rectangle of a set flag (y 14 + dy) or subset flag (y 16 + dy) at x: 24 x 11.
    static wxRect GetFlagRect(bool isSet, int x, int dy);
    int GetHalfClientWidth() const;
    // Width of the whole timeline in pixels; also recomputes the timeline length.
    int GetContentWidth();
    // Gives every subset's focus rows their x extent from the subset positions.
    void MoveSectionHighlighters();

    // ---- Set times and music ---------------------------------------------------------------------------------
    bool IsMusicLoaded() const { return m_musicLoaded; }
    // Set times are the source of the set positions (the sync dialog and a file read set this).
    void SetMusicLoaded(bool loaded) { m_musicLoaded = loaded; }
    bool IsRecordingArmed() const { return m_recordingArmed; }
    void SetRecordingArmed(bool armed) { m_recordingArmed = armed; }
    // Starts using the set times (recorded by the sync dialog): lead-in, music start 0, tempos.
    void ApplyMusicSetTimes();
    // No more music positions; the music file is let go.
    void UnloadMusic();
    // Inserts a set time after set `set` (at least 100 ms after the one before); needs music.
    void InsertSetTime(int set, int ms);
    void InsertSetTimeAtCount(int set, int count);
    // A time before the first: 0 for an empty list, -3000 before one time, one first interval earlier else.
    void PrependSetTime();
    // Removes the time of set `set` (from 1) when it has one, then recomputes the tempos.
    void RemoveSetTime(int set);
    // Sets the time of a set that has one; false otherwise.
    bool SetSetTime(int set, int ms);
    // With shift, subtracts ms from every time from firstIndex (0-based) on; recomputes and redraws.
    void ShiftFollowingSetTimes(int firstIndex, int ms, bool shift);
    int GetCurrentTimeMs() const { return static_cast<int>(m_currentTimeMs); }
    // The music file (an absolute path; empty without music) and its name with extension.
    const wxString& GetMusicPath() const { return m_musicPath; }
    void SetMusicPath(const wxString& path) { m_musicPath = path; }
    wxString GetMusicName() const;
    // The set times (index set - 1). Mutable for the sync dialog, which edits them in place.
    std::vector<int>& GetSetTimes() { return m_setTimes; }
    const std::vector<int>& GetSetTimes() const { return m_setTimes; }
    int GetLeadInMsPerCount() const { return m_leadInMsPerCount; }
    long long GetTimelineLengthMs() const { return m_timelineLengthMs; }
    long long GetMusicStartMs() const { return m_musicStartMs; }
    void SetMusicStartMs(long long ms) { m_musicStartMs = ms; }

    // ---- Scrolling, zoom and position ------------------------------------------------------------------------
    double GetZoom() const { return m_zoom; }
    // The caller clamps (the strip keeps 0.05 .. 10); recompute after.
    void SetZoom(double zoom) { m_zoom = zoom; }
    int GetScrollOffset() const { return m_scrollOffset; }
    void SetScrollOffset(int offset) { m_scrollOffset = offset; }
    // Keeps the position marker inside 20 %..80 % of the strip during playback.
    void ScrollToCurrentPosition();
    int GetMaxScrollOffset() const;
    // Scrolls so that `units` (time units of PixelToTimeUnits) lie at x, at most GetMaxScrollOffset.
    void ScrollToKeepTime(int units, int x);
    // Places the marker and the current time at (set, count), then UpdateToCurrentPosition.
    void UpdatePositionMarker(int set, int count);
    const wxRect& GetPositionMarker() const { return m_positionMarker; }

    // ---- Position lists (Layout invariants after CalculateSetAndCount) ---------------------------------------
    // x of every set (index set - 1).
    const std::vector<int>& GetSetPositions() const { return m_setPositions; }
    // x of every subset flag in drill order.
    const std::vector<int>& GetSubsetPositions() const { return m_subsetPositions; }
    // x of every count: entry 0 one count before set 1, then the counts of sets 1 .. n - 1.
    const std::vector<int>& GetCountPositions() const { return m_countPositions; }
    // The count position at an index, clamped into the list (25 while it is empty).
    int GetCountPositionAt(int index) const;
    // The count index of (set, count): start count of set + count.
    static int GetCountIndex(int set, int count);

    // ---- Playback range and count range ----------------------------------------------------------------------
    CountRange& GetCountRange() { return m_countRange; }
    // Snaps the count range when subsets are merged, places its markers, follows the position, tells the tool.
    void ApplyCountRange();
    CountRange& GetPlaybackRange() { return m_playbackRanges.back(); }
    CountRange CopyPlaybackRange() const { return m_playbackRanges.back(); }
    void PushPlaybackRange();
    // Never removes the last range.
    void PopPlaybackRange();
    size_t GetPlaybackRangeDepth() const { return m_playbackRanges.size(); }
    // loc 0 start, 1 end; any other loc logs and changes nothing (the getter gives false).
    void LockPlaybackRange(int loc, bool lock);
    bool GetPlaybackRangeLock(int loc) const;
    // Snaps both playback ends to the starts of their subsets; markers; follows the position.
    void SnapPlaybackRange();
    // Follows the drill's current set and count (only a repaint of the time band while playing).
    void UpdateToCurrentPosition() override;
    // Places a range's two marker rectangles: start at its count's x - 16, end at its count's x. Ends past the
    // drill are drawn at the last count.
    void UpdateRangeMarkers(CountRange& range);
    // timelineUnlocked = !lock; recompute; follow.
    void LockTimeline(bool lock);
    // Play All: a copy of the range pushed, the top set to the whole drill with both ends locked; the range
    // before is restored when that playback ends (a loop's restart is no end).
    void PushWholeDrillRange();
    // Playback's calls: tell the window; after a playback of the whole drill, the range before comes back.
    void OnPlaybackStarted();
    void OnPlaybackStopped(bool restarting);
    bool IsWholeDrillRangePushed() const { return m_wholeDrillPushed; }

    // ---- Bar flags -------------------------------------------------------------------------------------------
    bool GetSnapToCount() const { return m_snapToCount; }
    void SetSnapToCount(bool on) { m_snapToCount = on; }
    bool IsTimelineUnlocked() const { return m_timelineUnlocked; }
    // index 0 primary, 1 secondary; anything else false.
    bool IsFocusShown(int index) const;
    void SetFocusShown(int index, bool shown);
    // Read by the metronome's worker thread.
    bool IsMetronomeOn() const { return m_metronomeOn.load(); }
    void SetMetronomeOn(bool on) { m_metronomeOn = on; }
    bool IsLoopOn() const { return m_loopOn; }
    void SetLoop(bool on);

    // ---- Strip interaction state (kept here so drags survive repaints) ---------------------------------------
    wxPoint pressPoint;
    wxPoint mousePoint;
    int grabScrollOffset = 0;
    int grabOffset = 0;
    // Music time of the grabbed set during a flag drag.
    int grabSetTime = 0;
    // Where the music bar was last drawn.
    wxRect musicBarRect;
    int dragMode = kDragNone;
    // The count index under the press of an event drag.
    int dragCountIndex = 0;

    // ---- Undo side -------------------------------------------------------------------------------------------
    // zoom[0] is the strip's zoom (zoom[1] mirrors it), with the set positions and set times.
    State GetState() const override;
    void SetState(const State& state) override;

    // ---- Drill file record -----------------------------------------------------------------------------------
    // The record as the drill file carries it (class version 1): music flag, set positions, set times (each list
    // a count, then its items), then Save's items.
    void WriteRecord(boost::archive::text_oarchive& ar);
    // Reads it back. When mayBePlaceholder, a drill that ends with the earlier placeholder record (a lone 0) reads
    // as no music; otherwise a record that ends there is cut, and refused.
    void ReadRecord(boost::archive::text_iarchive& ar, bool mayBePlaceholder = false);
    // The record's body, without its class header.
    void SaveRecord(boost::archive::text_oarchive& ar) const;
    // Items 4..7: has music, music path (only with music), timeline length, music start (both narrowed to int).
    void Save(boost::archive::text_oarchive& ar) const;
    // Reads items 4..7, resolves the music path (an existing regular file as it stands, else the same name in the
    // Music folder, else the user is asked; none: no music file), then ends the playback range at the last set
    // (locked) and recomputes. Also the second read of drills older than class version 3.
    void Load(boost::archive::text_iarchive& ar);

private:
    // The drill's length in ms from its set times and tempos (what the strip spans).
    long long prv_ComputeLengthMs() const;
    friend struct ::TimelineRecord;
    void prv_LoadRecordBody(boost::archive::text_iarchive& ar, unsigned int version, bool mayBePlaceholder);
    void prv_ResolveMusicPath(wxString path);
    void prv_SnapToSubsetStart(CountPosition& end) const;
    // The view's calls, skipped while there is none or in the isolated reader's child.
    TimelineView* prv_View() const;

    TimelineView* m_view = nullptr;
    double m_zoom = 0.5;
    int m_scrollOffset = kHomeScrollOffset;
    wxRect m_positionMarker;
    long long m_currentTimeMs = 0;
    long long m_timelineLengthMs = 0;
    long long m_musicStartMs = 0;
    std::vector<CountRange> m_playbackRanges;
    CountRange m_countRange;
    bool m_musicLoaded = false;
    bool m_recordingArmed = false;
    bool m_snapToCount = false;
    bool m_timelineUnlocked = false;
    bool m_focusShown[2] = { true, true };
    std::atomic<bool> m_metronomeOn { false };
    bool m_loopOn = false;
    bool m_wholeDrillPushed = false;
    int m_leadInMsPerCount = 0;
    wxString m_musicPath;
    std::vector<int> m_setPositions;
    std::vector<int> m_subsetPositions;
    std::vector<int> m_countPositions;
    std::vector<int> m_setTimes;
};

} // namespace crv
