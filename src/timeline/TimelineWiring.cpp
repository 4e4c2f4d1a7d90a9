#include "timeline/TimelineWiring.h"

#include "app/GlobalSettings.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "timeline/TimelineModel.h"

namespace crv {

namespace {

TimelineModel& Model()
{
    return TimelineModel::GetInstance();
}

// While playback runs only the marker moves (and the strip follows when the user asks for it); otherwise the
// whole layout is rebuilt.
void FollowDrill()
{
    TimelineModel& model = Model();
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    if (sets.GetNumberOfSets() < 1)
        return;
    if (PerformerListSingleton::GetInstance().IsPlaying()) {
        model.UpdatePositionMarker(sets.GetCurrentSet(), sets.GetCurrentCount());
        if (GlobalSettings::HasInstance() && GlobalSettings::GetInstance()->GetAutoScroll())
            model.ScrollToCurrentPosition();
        return;
    }
    model.CalculateSetAndCount();
    model.UpdateToCurrentPosition();
}

} // namespace

void WireTimeline()
{
    ports::TimelinePort& port = ports::Timeline();
    port.TimelineChanged = &FollowDrill;
    port.TimelineStructureChanged = &FollowDrill;
    port.GetTimeMsAt = [](int set, int count) { return static_cast<long long>(Model().GetReadoutTimeMs(set, count)); };
    port.GetTimeAtSetAndCount = [](int set, int count) { return Model().GetTimeAtSetAndCount(set, count); };
    port.InsertSetTime = [](int set, int ms) { Model().InsertSetTime(set, ms); };
    port.RemoveSetTime = [](int set) { Model().RemoveSetTime(set); };
    port.PrependSetTime = [] { Model().PrependSetTime(); };
    port.SetSetTime = [](int set, int ms) { Model().SetSetTime(set, ms); };
    // Tempos follow the set times only while the set times place the sets.
    port.CalculateTempoForSet = [](int set) {
        if (Model().IsMusicLoaded())
            Model().CalculateTempoForSet(set);
    };
    port.UsesMusicTimes = [] { return Model().IsMusicLoaded(); };
    port.GetTimeline = []() -> UndoTimeline* { return &Model(); };
    port.SaveTimeline = [](boost::archive::text_oarchive& ar) { Model().WriteRecord(ar); };
    port.LoadTimeline = [](boost::archive::text_iarchive& ar) { Model().ReadRecord(ar); };
    port.ResetTimeline = [] { Model().Reset(); };
    port.LoadLegacyTimeline = [](boost::archive::text_iarchive& ar) { Model().Load(ar); };
}

} // namespace crv
