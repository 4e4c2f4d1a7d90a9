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
    port.GetCountsForSubset = [](int set, int subset) {
        DrillSetListSingleton* drill = Drill();
        return drill ? drill->GetCountsForSubset(set, subset)
                     : ports::Count().GetCountsForSubset.CallDefault(set, subset);
    };
    port.GetSetCountFromSubsetCount = [](int set, int subset, int count) {
        DrillSetListSingleton* drill = Drill();
        return drill ? drill->GetSetCountFromSubsetCount(set, subset, count)
                     : ports::Count().GetSetCountFromSubsetCount.CallDefault(set, subset, count);
    };
    port.GetNumberOfSets = [] {
        DrillSetListSingleton* drill = Drill();
        return drill ? drill->GetNumberOfSets() : 0;
    };
    port.GetNumberOfSubsets = [](int set) {
        DrillSetListSingleton* drill = Drill();
        const DrillSet* s = drill ? drill->FindDrillSet(set) : nullptr;
        return s ? s->GetNumberOfSubsets() : 0;
    };
}

} // namespace crv
