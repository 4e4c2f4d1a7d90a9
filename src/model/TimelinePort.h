#pragma once
// What the drill model, the undo actions and the drill files ask of the timeline and the music player: following
// the current moment, the music times of sets, the timeline's record in the drill file and the music file. The
// timeline wires it; on the defaults there are no music times and the drill file carries an empty record.

#include "foundation/CountPosition.h"
#include "foundation/Port.h"

#include <wx/string.h>

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

namespace crv {
class UndoTimeline;
}

namespace crv::ports {

struct TimelinePort {
    TimelinePort();

    // The current set, subset or count changed: the timeline follows.
    PortSlot<void()> TimelineChanged;
    // The set and subset structure changed: the timeline recomputes its rows.
    PortSlot<void()> TimelineStructureChanged;
    // Time of a moment in ms for the read-out, -1 without music times.
    PortSlot<long long(int set, int count)> GetTimeMsAt;

    // Music times (milliseconds) of sets; without a timeline there are none (0).
    PortSlot<int(int set, int count)> GetTimeAtSetAndCount;
    PortSlot<void(int set, int ms)> InsertSetTime;
    PortSlot<void(int set)> RemoveSetTime;
    PortSlot<void()> PrependSetTime;
    PortSlot<void(int set, int ms)> SetSetTime;
    PortSlot<void(int set)> CalculateTempoForSet;
    // The music times place the sets (and set the tempos); false without a timeline.
    PortSlot<bool()> UsesMusicTimes;
    // The timeline the set list is shown on; null without one.
    PortSlot<UndoTimeline*()> GetTimeline;

    // The timeline's record in the drill file, written after the set list. The default record (class version 1)
    // holds no music times. These three also run in the child process that reads a drill first, so they must only
    // read and write the record, never touch a window (the frame refreshes the timeline after a load).
    PortSlot<void(boost::archive::text_oarchive& ar)> SaveTimeline;
    // mayBePlaceholder: the file's writer may have ended it with the earlier placeholder record (a lone 0), which
    // then reads as no music; otherwise a record cut there is refused like any other.
    PortSlot<void(boost::archive::text_iarchive& ar, bool mayBePlaceholder)> LoadTimeline;
    PortSlot<void()> ResetTimeline;
    // The timeline section of drills older than class version 3: music flag, music path, two times in ms.
    PortSlot<void(boost::archive::text_iarchive& ar)> LoadLegacyTimeline;

    // Music player: the file name of the loaded music, and unloading it.
    PortSlot<wxString()> GetMusicFileName;
    PortSlot<void()> UnloadMusic;

    // Whether the field view marks the performers of a focus: index 0 the primary, 1 the secondary; not without a
    // timeline.
    PortSlot<bool(int index)> IsFocusShown;
    // The player took a music file: the timeline keeps its path for the drill file.
    PortSlot<void(const wxString& path)> SetMusicFileName;

    // Playback. The range playback plays: false without a timeline (the whole drill from the current moment).
    PortSlot<bool(CountPosition& start, CountPosition& end)> GetPlaybackRange;
    PortSlot<bool()> IsLoopOn;
    PortSlot<bool()> IsMetronomeOn;
    // Playback started or stopped; restarting is true for the stop of a loop that starts again at once.
    PortSlot<void()> PlaybackStarted;
    PortSlot<void(bool restarting)> PlaybackStopped;
    // One metronome for the set just reached (replacing any still running); stopped with the playback.
    PortSlot<void(float tempo, int beats)> StartMetronome;
    PortSlot<void()> StopMetronome;
    // Music that is ready to play, started at a music time (ms) or after a delay (ms) from its beginning.
    PortSlot<bool()> IsMusicReady;
    PortSlot<void(long long ms)> PlayMusicAt;
    PortSlot<void(long long delayMs)> PlayMusicAfter;
    PortSlot<void()> StopMusic;
    // Sync Music: the dialog that records set times against the playing music (nothing without music).
    PortSlot<void()> ShowSyncMusicDialog;
    // The frame's playback commands: the loop toggle, the speed toggles to show (0 turtle, 1 hare, 2 neither)
    // and Play All's whole-drill range, which the end of that playback takes back off.
    PortSlot<void(bool on)> SetLoop;
    PortSlot<void(int which)> SetSpeedToggles;
    PortSlot<void()> PushWholeDrillRange;
};

TimelinePort& Timeline();

} // namespace crv::ports
