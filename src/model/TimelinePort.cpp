#include "model/TimelinePort.h"

#include "foundation/ArchiveTypes.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

namespace {

// The timeline record written when no timeline is attached: the number of stored music times (always 0).
struct EmptyTimelineRecord {
    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        if (version > 1)
            throw std::runtime_error("timeline record version " + std::to_string(version) + " is too new");
        ar& musicTimes;
        if (musicTimes < 0 || musicTimes > 100000)
            throw std::runtime_error("bad number of music times");
        for (int i = 0; i < musicTimes; ++i) {
            int ms = 0;
            ar& ms;
        }
        musicTimes = 0;
    }
    int musicTimes = 0;
};

} // namespace

BOOST_CLASS_VERSION(EmptyTimelineRecord, 1)
BOOST_CLASS_TRACKING(EmptyTimelineRecord, boost::serialization::track_never)

namespace {

void SaveEmptyRecord(boost::archive::text_oarchive& ar)
{
    const EmptyTimelineRecord record;
    ar << record;
}

void LoadEmptyRecord(boost::archive::text_iarchive& ar, bool /*mayBePlaceholder*/)
{
    EmptyTimelineRecord record;
    ar >> record;
}

// Parsed only: reopening the music belongs to the timeline.
void SkipLegacyTimeline(boost::archive::text_iarchive& ar)
{
    bool hasMusic = false;
    ar >> hasMusic;
    if (hasMusic) {
        wxString path;
        ar >> path;
    }
    int first = 0, second = 0;
    ar >> first >> second;
}

} // namespace

namespace crv::ports {

TimelinePort::TimelinePort()
    : TimelineChanged("Timeline.TimelineChanged")
    , TimelineStructureChanged("Timeline.TimelineStructureChanged")
    , GetTimeMsAt("Timeline.GetTimeMsAt", [](int, int) { return -1LL; })
    , GetTimeAtSetAndCount("Timeline.GetTimeAtSetAndCount")
    , InsertSetTime("Timeline.InsertSetTime")
    , RemoveSetTime("Timeline.RemoveSetTime")
    , PrependSetTime("Timeline.PrependSetTime")
    , SetSetTime("Timeline.SetSetTime")
    , CalculateTempoForSet("Timeline.CalculateTempoForSet")
    , UsesMusicTimes("Timeline.UsesMusicTimes")
    , GetTimeline("Timeline.GetTimeline")
    , SaveTimeline("Timeline.SaveTimeline", &SaveEmptyRecord)
    , LoadTimeline("Timeline.LoadTimeline", &LoadEmptyRecord)
    , ResetTimeline("Timeline.ResetTimeline")
    , LoadLegacyTimeline("Timeline.LoadLegacyTimeline", &SkipLegacyTimeline)
    , GetMusicFileName("Timeline.GetMusicFileName")
    , UnloadMusic("Timeline.UnloadMusic")
    , IsFocusShown("Timeline.IsFocusShown")
    , SetMusicFileName("Timeline.SetMusicFileName")
    , GetPlaybackRange("Timeline.GetPlaybackRange")
    , IsLoopOn("Timeline.IsLoopOn")
    , IsMetronomeOn("Timeline.IsMetronomeOn")
    , PlaybackStarted("Timeline.PlaybackStarted")
    , PlaybackStopped("Timeline.PlaybackStopped")
    , StartMetronome("Timeline.StartMetronome")
    , StopMetronome("Timeline.StopMetronome")
    , IsMusicReady("Timeline.IsMusicReady")
    , PlayMusicAt("Timeline.PlayMusicAt")
    , PlayMusicAfter("Timeline.PlayMusicAfter")
    , StopMusic("Timeline.StopMusic")
    , ShowSyncMusicDialog("Timeline.ShowSyncMusicDialog")
    , SetLoop("Timeline.SetLoop")
    , SetSpeedToggles("Timeline.SetSpeedToggles")
    , PushWholeDrillRange("Timeline.PushWholeDrillRange")
{
}

TimelinePort& Timeline()
{
    static TimelinePort port;
    return port;
}

} // namespace crv::ports
