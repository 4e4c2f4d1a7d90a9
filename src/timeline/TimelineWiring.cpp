#include "timeline/TimelineWiring.h"

#include "model/TimelinePort.h"
#include "timeline/TimelineModel.h"

namespace crv {

namespace {

TimelineModel& Model()
{
    return TimelineModel::GetInstance();
}

} // namespace

void WireTimeline()
{
    ports::TimelinePort& port = ports::Timeline();
    port.TimelineChanged = [] { Model().UpdateTimeline(); };
    port.TimelineStructureChanged = [] { Model().UpdateTimeline(); };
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
