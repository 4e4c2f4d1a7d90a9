#include "model/DrillModelWiring.h"

#include "foundation/CountPort.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"

namespace crv {

namespace {

// The set list when a drill exists; without one count positions treat every subset as unbounded.
DrillSetListSingleton* Drill()
{
    return DrillSetListSingleton::HasInstance() ? &DrillSetListSingleton::GetInstance() : nullptr;
}

} // namespace

void WireDrillModel()
{
    ports::CountPort& port = ports::Count();
    WireToProvider(port.GetCountsForSubset, &Drill,
        [](DrillSetListSingleton& drill, int set, int subset) { return drill.GetCountsForSubset(set, subset); });
    WireToProvider(
        port.GetSetCountFromSubsetCount, &Drill, [](DrillSetListSingleton& drill, int set, int subset, int count) {
            return drill.GetSetCountFromSubsetCount(set, subset, count);
        });
    WireToProvider(port.GetNumberOfSets, &Drill, [](DrillSetListSingleton& drill) { return drill.GetNumberOfSets(); });
    WireToProvider(port.GetNumberOfSubsets, &Drill, [](DrillSetListSingleton& drill, int set) {
        const DrillSet* s = drill.FindDrillSet(set);
        return s ? s->GetNumberOfSubsets() : 0;
    });
}

} // namespace crv
