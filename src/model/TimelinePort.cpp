#include "model/TimelinePort.h"

#include "foundation/ArchiveTypes.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

namespace {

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

// The timeline record written when no timeline is attached, laid out as the timeline writes one with no music and
// no set times: a drill written without the timeline must read whole where the timeline is, which refuses a record
// that ends after its first item (the drill cut short). Read, it also takes the earlier lone 0 and a whole record
// with music, of which it keeps nothing.
struct EmptyTimelineRecord {
    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const
    {
        const bool musicLoaded = false, hasMusic = false;
        const int positions = 0, times = 0, length = 0, start = 0;
        ar << musicLoaded << positions << times << hasMusic << length << start;
    }
    template <class Archive> void load(Archive& ar, const unsigned int version)
    {
        if (version > 1)
            throw std::runtime_error("timeline record version " + std::to_string(version) + " is too new");
        bool musicLoaded = false;
        ar >> musicLoaded;
        int n = 0;
        try {
            ar >> n;
        } catch (const boost::archive::archive_exception& e) {
            if (e.code == boost::archive::archive_exception::input_stream_error && !musicLoaded)
                return;
            throw;
        }
        SkipInts(ar, n);
        ar >> n;
        SkipInts(ar, n);
        // The music flag, path, length and start, laid out as the earlier second timeline section was.
        if (version >= 1)
            SkipLegacyTimeline(ar);
    }
    template <class Archive> static void SkipInts(Archive& ar, int n)
    {
        if (n < 0 || n > 100000)
            throw std::runtime_error("timeline record: bad list size " + std::to_string(n));
        for (int i = 0, v = 0; i < n; ++i)
            ar >> v;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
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
